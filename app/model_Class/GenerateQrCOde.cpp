/*
 * Converts the QR answer between a cloud JSON object and two optional texts, writing an absent one
 * as null.
 */
#include "model_Class/GenerateQrCOde.h"

#include "model_Class/CloudJsonValue.h"
#include "model_Class/CloudRecordReader.h"

std::optional<GenerateQrCOde> GenerateQrCOde::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    GenerateQrCOde code;
    code.qrValue = reader.optionalText("QRvalue");
    code.signInURL = reader.optionalText("SignInURL");
    // One failed read rejects the whole answer, even if the other text was read.
    if (reader.failed())
        return std::nullopt;
    return code;
}

QJsonObject GenerateQrCOde::toJson() const
{
    return {{QLatin1String("QRvalue"), CloudJsonValue::orNull(qrValue)},
        {QLatin1String("SignInURL"), CloudJsonValue::orNull(signInURL)}};
}
