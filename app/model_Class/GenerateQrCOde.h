#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of "api/generateQR".
struct GenerateQrCOde
{
    // A data URL whose part after the last comma is the Base64 text of a PNG picture.
    std::optional<QString> qrValue;
    std::optional<QString> signInURL;

    static std::optional<GenerateQrCOde> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const GenerateQrCOde &) const = default;
};
