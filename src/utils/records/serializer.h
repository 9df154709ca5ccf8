// Object serializers over records: the binary graph form and an XML form of a record's fields.
#pragma once

#include "utils/records/we_data.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class CSerializer {
public:
    static constexpr std::string_view tag = "C_Serializer";

    /// The record graph's bytes; none for none.
    static std::optional<std::vector<uint8_t>> S_BytesSerialize(const WeDataPtr& object);
    static WeDataPtr S_BytesDeserialize(const std::vector<uint8_t>& bytes);
    /// `<Class>` with one element per field, named by the field, holding the field's value text.
    static std::string S_XmlSerializer(const WeData& object);
    /// A record of class T read from that XML; none (after an error entry for malformed XML) otherwise.
    template <class T>
    static std::shared_ptr<T> S_XmlDeserialize(const std::string& xml) {
        return std::dynamic_pointer_cast<T>(xmlRecord(xml, std::make_shared<T>()));
    }

private:
    static WeDataPtr xmlRecord(const std::string& xml, WeDataPtr made);
};

} // namespace pellomar
