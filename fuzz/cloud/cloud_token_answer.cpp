#include "FuzzInput.h"
#include "model_Class/CloudAnswerReader.h"
#include "model_Class/UserTokenInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CloudAnswerReader::read<UserTokenInfo>(fuzzBody(data, size));
    return 0;
}
