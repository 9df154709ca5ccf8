// Any bytes read as a record graph give records or a logged refusal; what is read writes again.
#include "record_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    registerFuzzRecords();
    bool isArray = false;
    auto roots = pellomar::WeData::S_DeSerializationByte(std::span<const uint8_t>(data, size), isArray);
    for (const auto& root : roots)
        if (root) (void)pellomar::WeData::S_SerializableByte(root);
    return 0;
}
