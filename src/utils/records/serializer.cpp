#include "utils/records/serializer.h"

#include "utils/log/log.h"
#include "utils/records/field_table.h"

#include <pugixml.hpp>

#include <sstream>

namespace pellomar {

namespace {
/// The element name of a class: its short name.
std::string elementName(std::string_view className) {
    auto dot = className.rfind('.');
    return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}
} // namespace

std::optional<std::vector<uint8_t>> CSerializer::S_BytesSerialize(const WeDataPtr& object) {
    if (!object) return std::nullopt;
    return WeData::S_SerializableByte(object);
}

WeDataPtr CSerializer::S_BytesDeserialize(const std::vector<uint8_t>& bytes) {
    bool isArray = false;
    auto roots = WeData::S_DeSerializationByte(bytes, isArray);
    return roots.empty() ? nullptr : roots.front();
}

std::string CSerializer::S_XmlSerializer(const WeData& object) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(elementName(object.fullClassName()).c_str());
    // Each field's value text is the text form's, which every field type has.
    auto& record = const_cast<WeData&>(object);
    std::string text;
    record.S_SerializableString(text, false);
    std::span<const CField> fields = object.S_GetWeFields();
    for (const CField& field : fields) {
        std::string marker = std::string(" 〓") + std::to_string(field.o_index()) + "= ";
        auto at = text.find(marker);
        std::string value;
        if (at != std::string::npos) {
            auto start = at + marker.size();
            auto end = text.find(" 〓", start);
            value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        root.append_child(field.o_fieldName.c_str()).text().set(value.c_str());
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

WeDataPtr CSerializer::xmlRecord(const std::string& xml, WeDataPtr made) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_string(xml.c_str());
    if (!parsed) {
        Log::E(tag, std::string("S_XmlDeserialize出错__") + parsed.description());
        return nullptr;
    }
    pugi::xml_node root = document.first_child();
    if (elementName(made->fullClassName()) != root.name()) return nullptr;
    made->ClearData0();
    WeIdMap none;
    for (const CField& field : made->S_GetWeFields()) {
        pugi::xml_node element = root.child(field.o_fieldName.c_str());
        if (!element) continue;
        try {
            made->S_DeSerializationString(static_cast<uint8_t>(field.o_index()), element.text().get(), &none);
        } catch (const std::exception&) {
            // A value that does not parse leaves its field empty.
        }
    }
    made->S_DeSerialization();
    return made;
}

} // namespace pellomar
