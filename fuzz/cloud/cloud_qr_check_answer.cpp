#include "FuzzInput.h"
#include "model_Class/CheckIfLoginWithQrCode.h"
#include "model_Class/CloudAnswerReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = fuzzBody(data, size);
    if (CloudAnswerReader::isQrSignInPending(body))
        return 0;
    const std::optional<CheckIfLoginWithQrCode> answer = CloudAnswerReader::read<CheckIfLoginWithQrCode>(body);
    if (answer)
        require(CheckIfLoginWithQrCode::fromJson(answer->toJson()) == answer);
    return 0;
}
