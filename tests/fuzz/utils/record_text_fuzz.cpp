// Any text read as a record graph gives records or a logged refusal; what is read writes again.
#include "record_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    registerFuzzRecords();
    bool isArray = false;
    auto roots =
        pellomar::WeData::S_DeSerializationString(std::string_view(reinterpret_cast<const char*>(data), size), isArray);
    for (const auto& root : roots)
        if (root) (void)pellomar::WeData::S_SerializableString(root);
    return 0;
}
