#include "FuzzInput.h"
#include "model_Class/CloudAnswerReader.h"
#include "model_Class/GenerateQrCOde.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<GenerateQrCOde> code = CloudAnswerReader::read<GenerateQrCOde>(fuzzBody(data, size));
    if (code)
        require(GenerateQrCOde::fromJson(code->toJson()) == code);
    return 0;
}
