#include "utils/records/we_data.h"

#include "platform/data/text.h"
#include "utils/log/log.h"
#include "utils/records/field_table.h"
#include "utils/text/utf.h"

#include <unordered_set>

namespace pellomar {

namespace {

constexpr std::string_view kRecordMark = "◆";
constexpr std::string_view kFieldMark = "〓";
constexpr uint8_t kArrayRoot = 18;
constexpr uint8_t kSingleRoot = 21;

/// The process-wide registry: prototypes by type id in registration order, and type ids by record class.
struct RecordTypes {
    std::vector<std::pair<const CInt4*, WeDataPtr>> prototypes;
    std::unordered_map<const CInt4*, size_t> byId;
    std::unordered_map<std::type_index, const CInt4*> byClass;

    static RecordTypes& get() {
        static RecordTypes registry;
        return registry;
    }
    WeDataPtr prototype(const CInt4* id) const {
        auto found = byId.find(id);
        return found == byId.end() ? nullptr : prototypes[found->second].second;
    }
};

std::vector<std::string_view> splitDropEmpty(std::string_view text, std::initializer_list<std::string_view> marks) {
    std::vector<std::string_view> out;
    size_t start = 0, at = 0;
    while (at < text.size()) {
        size_t width = 0;
        for (std::string_view mark : marks)
            if (text.substr(at, mark.size()) == mark) {
                width = mark.size();
                break;
            }
        if (width == 0) {
            ++at;
            continue;
        }
        if (at > start) out.push_back(text.substr(start, at - start));
        at += width;
        start = at;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

void refuse(std::string_view what) { Log::EF(WeData::tag, "反序列化失败.数据不完整或已损坏_____{0}", what); }

} // namespace

std::function<void(const WeDataPtr&, std::string_view, const std::any&)> WeData::d_RegisterWeDataEvent;

// ---- values ----

void appendNumberText(std::string& sb, double value, bool isFloat) {
    sb += isFloat ? floatText(static_cast<float>(value)) : doubleText(value);
}

std::vector<std::string_view> splitCommas(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0, at = 0;
    while (at <= text.size()) {
        if (at == text.size()) {
            out.push_back(text.substr(start));
            break;
        }
        size_t width = text[at] == ',' ? 1 : text.substr(at, 3) == "，" ? 3 : 0;
        if (width == 0) {
            ++at;
            continue;
        }
        out.push_back(text.substr(start, at - start));
        at += width;
        start = at;
    }
    return out;
}

std::vector<std::string_view> splitArrays(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '+' || text[at] == '@') {
            out.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return out;
}

std::vector<std::string_view> splitTokens(std::string_view text) {
    return splitDropEmpty(text, {"\r\n", "=", ";", "\t", "\n", "/", " "});
}

std::string recordMention(const WeData* record) {
    if (!record) return "null";
    return std::string(record->m_typeTag()) + "#" + std::to_string(record->m_SerializableId);
}

void WeCodec<std::string>::readText(std::string_view text, std::string& v, WeIdMap*, std::string_view) {
    v = std::string(trim(text));
}

void WeCodec<const CInt4*>::writeText(std::string& sb, const CInt4* v, std::string_view) {
    if (!v) return;
    sb += C_Int4_mm::isNull(v) ? std::string("0") : v->ToString();
}

void writeArrayHead(BinaryWriter& w, int32_t count, E_BaseType code) {
    w.Write(count);
    w.Write(static_cast<uint8_t>(code));
    w.S_WriterByteHead();
}

ArrayHead readArrayHead(BinaryReader& r, E_BaseType expected) {
    ArrayHead head;
    head.count = r.ReadInt32();
    if (head.count == 0) return head;
    uint8_t stored = r.ReadByte();
    if (stored != static_cast<uint8_t>(expected))
        Log::EF(BinaryReader::tag, "错误....列表子类型不同_____________{0}._____{1}",
                enumName(static_cast<E_BaseType>(stored)), enumName(expected));
    uint32_t length = r.ReadUInt32();
    // Every slot costs memory, so a count needs at least as many bytes behind it; a body must lie in the data.
    if (head.count < 0 || static_cast<size_t>(head.count) > r.remaining() || length > r.remaining())
        throw RecordReadError("array count or length beyond the data");
    head.bodyEnd = r.offect + length;
    return head;
}

void arrayCountMismatch(int32_t declared, int32_t written) {
    Log::EF(BinaryWriter::tag, "错误.S_WriteByteArrayArray..数组长度不正确...{0} != {1}.", declared, written);
}

void dumpArray(std::string& sb, size_t size, const std::function<void(size_t)>& element) {
    sb += '[';
    if (size == 0) sb += "null";
    else if (size > 4) sb += "[" + std::to_string(size) + "]";
    else
        for (size_t n = 0; n < size; ++n) {
            if (n) sb += ",_";
            element(n);
        }
    sb += ']';
}

void mapHasNoText() { Log::Ex("WeDataTools", "---数组不能直接调用这个方法10"); }

// ---- table-driven bodies ----

void WeFieldTable::finish() {
    fields.reserve(rows.size());
    for (const auto& row : rows) {
        byIndex[row->index()] = row.get();
        fields.push_back(row->descriptor);
    }
    for (const CField& field : fields) fieldDic[field.o_index()] = &field;
}

void tableClear(WeData& record, const WeFieldTable& table) {
    for (const auto& row : table.rows) row->clear(record);
}

void tableDump(const WeData& record, const WeFieldTable& table, std::string& sb) {
    sb += table.title.o_tag;
    sb += "==>{ ";
    for (const auto& row : table.rows) {
        sb += row->descriptor.o_chineseName;
        sb += '=';
        row->dump(record, sb);
        sb += ", ";
    }
    sb += '}';
}

std::vector<WeDataPtr> tableCollect(const WeData& record, const WeFieldTable& table) {
    std::vector<WeDataPtr> out;
    for (const auto& row : table.rows) row->collect(record, out);
    return out;
}

void tableWriteBin(WeData& record, const WeFieldTable& table, BinaryWriter& writer) {
    writer.Write(record.m_typeId());
    writer.Write(record.m_SerializableId);
    uint32_t head = writer.S_WriterByteHead();
    for (const auto& row : table.rows) {
        if (!row->present(record)) continue;
        writer.Write(row->index());
        row->writeBin(record, writer);
    }
    writer.S_WriterByteEnd(head);
}

void tableReadBin(WeData& record, const WeFieldTable& table, BinaryReader& reader, WeIdMap* map, int64_t end) {
    record.ClearData0();
    while (static_cast<int64_t>(reader.offect) < end) {
        uint8_t index = reader.ReadByte();
        if (const WeFieldRow* row = table.row(index)) {
            row->readBin(record, reader, map);
        } else {
            Log::EF(table.logTag, "反序列化错误.____." + table.className + ".__.{0}.__.{1}", index, reader.offect);
        }
    }
}

void tableWriteText(WeData& record, const WeFieldTable& table, std::string& sb, bool isExplain) {
    sb += record.m_typeId() ? record.m_typeId()->ToString() : std::string();
    sb += kFieldMark;
    sb += std::to_string(record.m_SerializableId);
    if (isExplain) sb += " //___." + table.title.o_tag + "______." + table.className + "\r\n ";
    for (const auto& row : table.rows) {
        sb += ' ';
        sb += kFieldMark;
        sb += std::to_string(row->index());
        sb += "= ";
        row->writeText(record, sb);
        if (isExplain)
            sb +=
                " //______." + row->descriptor.o_chineseName + "______." + row->descriptor.o_chineseExplain + " \r\n ";
    }
}

void tableReadText(WeData& record, const WeFieldTable& table, std::span<const std::string> pieces, WeIdMap* map) {
    record.ClearData0();
    for (const std::string& piece : pieces) {
        auto tokens = splitTokens(piece);
        if (tokens.size() < 2) continue;
        try {
            uint8_t index = parseNumber<uint8_t>(tokens[0]);
            if (const WeFieldRow* row = table.row(index)) row->readText(record, tokens[1], map);
        } catch (const std::exception&) {
            // A field that does not parse keeps its cleared value.
        }
    }
}

// ---- instance operations ----

std::string WeData::ToString() const {
    std::string sb;
    ToString(sb);
    return sb;
}

void WeData::S_Copy(const WeData* src, bool isCopyNull) {
    if (!src) return;
    WeCopyMap copied;
    S_CopyTracked(*src, isCopyNull, copied);
}

WeDataPtr WeData::S_Clone() const {
    WeDataPtr made = S_GetNewObj();
    if (made) made->S_Copy(this, false);
    return made;
}

void WeData::S_LoadTxtData(const std::vector<std::string>* pieces) {
    if (!pieces) return;
    WeIdMap map;
    S_DeSerializationString(std::span<const std::string>(*pieces), &map);
}

void WeData::S_LoadBytesData(std::span<const uint8_t> bytes) {
    BinaryReader reader(bytes);
    try {
        S_DeSerializationByte(reader, nullptr, static_cast<int64_t>(bytes.size()));
    } catch (const RecordReadError& failure) { refuse(failure.what()); }
}

// ---- registry ----

void WeData::S_RegisterWeDataType(int32_t, int32_t, int32_t, int32_t, WeDataPtr dataObj, std::string_view tag,
                                  std::any linkObj) {
    if (!dataObj) return;
    auto& registry = RecordTypes::get();
    const CInt4* id = dataObj->m_typeId();
    WeDataPtr earlier = registry.prototype(id);
    if (C_Int4_mm::isNull(id)) {
        Log::EF(tag, "WeData.注册出错,类型==null___.{0}.___.{1}..........{2}", id, dataObj->fullClassName(),
                earlier ? earlier->fullClassName() : std::string_view("null"));
        return;
    }
    if (earlier) {
        Log::EF(tag, "WeData.注册出错,类型重复___.{0}.___.{1}..........{2}", id, dataObj->fullClassName(),
                earlier->module()->name);
        registry.prototypes[registry.byId[id]].second = dataObj;
    } else {
        registry.byId[id] = registry.prototypes.size();
        registry.prototypes.emplace_back(id, dataObj);
    }
    const WeData& prototype = *dataObj;
    registry.byClass[typeid(prototype)] = id;
    C_BaseType_Extend::S_AddAssembly({dataObj->module()});
    if (d_RegisterWeDataEvent) {
        try {
            d_RegisterWeDataEvent(dataObj, tag, linkObj);
        } catch (const std::exception& failure) { Log::E(tag, "WeData.注册出错,___" + Log::S_GetInfo(failure)); }
    }
}

void WeData::S_RegisterWeDataTypeClear() {
    auto& registry = RecordTypes::get();
    registry.prototypes.clear();
    registry.byId.clear();
    registry.byClass.clear();
}

WeDataPtr WeData::S_GetNewObj(const CInt4* typeId) {
    auto& registry = RecordTypes::get();
    if (WeDataPtr prototype = registry.prototype(typeId)) return prototype->S_GetNewObj();
    if (sameId(typeId, CInt4::Get(10, 10, 11, 27))) {
        typeId = CInt4::Get(10, 10, 12, 27);
        if (WeDataPtr prototype = registry.prototype(typeId)) return prototype->S_GetNewObj();
    }
    Log::EF(tag, "We注册表.不存在dataType......{0}", typeId);
    return nullptr;
}

WeDataPtr WeData::S_GetNewObj(std::type_index recordClass, std::string_view className) {
    const CInt4* id = S_GetDataTypeId(recordClass, className);
    return id ? S_GetNewObj(id) : nullptr;
}

const CInt4* WeData::S_GetDataTypeId(std::type_index recordClass, std::string_view className) {
    auto& registry = RecordTypes::get();
    if (auto found = registry.byClass.find(recordClass); found != registry.byClass.end()) return found->second;
    Log::EF(tag, "We注册表.不存在dataType......{0}", className);
    return nullptr;
}

std::vector<WeDataPtr> WeData::S_FindRegisterTypeB(int32_t bb) {
    std::vector<WeDataPtr> out;
    for (const auto& [id, prototype] : RecordTypes::get().prototypes)
        if (id->b() == bb) out.push_back(prototype);
    return out;
}

std::vector<std::pair<const CInt4*, WeDataPtr>> WeData::ee_byte4_register() { return RecordTypes::get().prototypes; }
std::unordered_map<std::type_index, const CInt4*> WeData::ee_type_register() { return RecordTypes::get().byClass; }

void WeData::arrayRootRefused() { Log::EF(tag, "是数组无法完成反序列化.............."); }
void WeData::singleRootRefused() { Log::EF(tag, "不是数组无法完成反序列化.............."); }

// ---- graphs ----

namespace {
/// Depth-first pre-order without recursion, so long chains cannot exhaust the stack; `seen` spans every root.
void collect(const WeDataPtr& record, std::vector<WeDataPtr>& list, std::unordered_set<const WeData*>& seen) {
    std::vector<WeDataPtr> pending{record};
    while (!pending.empty()) {
        WeDataPtr next = std::move(pending.back());
        pending.pop_back();
        if (!next || !seen.insert(next.get()).second) continue;
        next->S_Serializable();
        list.push_back(next);
        next->m_SerializableId = static_cast<int32_t>(list.size());
        std::vector<WeDataPtr> children = next->S_GetClassObjs();
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
    }
}

/// Collects the graph of several roots, noting each present root's id.
std::vector<WeDataPtr> collectRoots(std::span<const WeDataPtr> roots, std::vector<int32_t>& ids) {
    std::vector<WeDataPtr> records;
    std::unordered_set<const WeData*> seen;
    for (const WeDataPtr& root : roots) {
        if (!root) continue;
        collect(root, records, seen);
        ids.push_back(root->m_SerializableId);
    }
    return records;
}

/// Each record's text after the header, each ended by a line break and the record mark.
void appendRecords(std::string& sb, const std::vector<WeDataPtr>& records, bool isAddExplain) {
    for (const WeDataPtr& record : records) {
        record->S_SerializableString(sb, isAddExplain);
        sb += "\r\n";
        sb += kRecordMark;
    }
}
} // namespace

void WeData::S_Recursion(const WeDataPtr& record, std::vector<WeDataPtr>& list) {
    if (!record) {
        Log::w(tag, "数据对象==null");
        return;
    }
    std::unordered_set<const WeData*> seen;
    for (const WeDataPtr& known : list) seen.insert(known.get());
    collect(record, list, seen);
}

void WeData::S_ReleaseGraph(std::span<const WeDataPtr> roots) {
    std::vector<WeDataPtr> records;
    std::unordered_set<const WeData*> seen;
    std::vector<WeDataPtr> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        WeDataPtr next = std::move(pending.back());
        pending.pop_back();
        if (!next || !seen.insert(next.get()).second) continue;
        for (WeDataPtr& child : next->S_GetClassObjs()) pending.push_back(std::move(child));
        records.push_back(std::move(next));
    }
    for (const WeDataPtr& record : records) record->ClearData0();
}

namespace {
std::vector<uint8_t> writeRecords(BinaryWriter& writer, const std::vector<WeDataPtr>& records) {
    for (const WeDataPtr& record : records) record->S_SerializableByte(writer);
    return writer.S_ToBytes();
}
} // namespace

std::vector<uint8_t> WeData::S_SerializableByte(const WeDataPtr& root) {
    if (!root) {
        Log::EF(tag, "超级出错误.....array==null_____无法序列化");
        return {};
    }
    BinaryWriter writer;
    writer.Write(kSingleRoot);
    std::vector<WeDataPtr> records;
    S_Recursion(root, records);
    return writeRecords(writer, records);
}

std::vector<uint8_t> WeData::S_SerializableByte(std::span<const WeDataPtr> roots) {
    std::vector<int32_t> ids;
    std::vector<WeDataPtr> records = collectRoots(roots, ids);
    if (ids.empty()) return {};
    BinaryWriter writer;
    writer.Write(kArrayRoot);
    writer.Write(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids) writer.Write(id);
    return writeRecords(writer, records);
}

WeDataPtr WeData::S_ReadObj(BinaryReader& reader) {
    const CInt4* typeId = reader.ReadCInt4();
    int32_t id = reader.ReadInt32();
    uint32_t length = reader.ReadUInt32();
    if (length > reader.remaining()) throw RecordReadError("record body beyond the data");
    WeDataPtr record = S_GetNewObj(typeId);
    if (record) {
        record->m_SerializableId = id;
        record->startPosition = reader.offect;
        record->endPosition = reader.offect + length;
    } else {
        reader.offect += length;
    }
    return record;
}

namespace {

/// Runs every record's body reader, then every after-load hook, catching what each throws.
template <class ReadBody>
void finishGraph(const std::vector<WeDataPtr>& order, ReadBody readBody) {
    for (size_t n = 0; n < order.size(); ++n) {
        try {
            readBody(*order[n]);
        } catch (const std::exception& failure) {
            Log::Ex(WeData::tag, "错误." + std::to_string(n) + "_" + std::to_string(order.size()), failure);
        }
    }
    for (size_t n = 0; n < order.size(); ++n) {
        try {
            order[n]->S_DeSerialization();
        } catch (const std::exception& failure) {
            Log::Ex(WeData::tag, "错误." + std::to_string(n) + "_" + std::to_string(order.size()), failure);
        }
    }
}

/// Records in the order they entered the id map; a later record with the same id replaces the earlier.
struct GraphRecords {
    WeIdMap map;
    std::vector<int32_t> order;
    WeDataPtr first;

    void add(const WeDataPtr& record) {
        if (!first) first = record;
        if (!map.contains(record->m_SerializableId)) order.push_back(record->m_SerializableId);
        map[record->m_SerializableId] = record;
    }
    std::vector<WeDataPtr> inOrder() const {
        std::vector<WeDataPtr> out;
        out.reserve(order.size());
        for (int32_t id : order) out.push_back(map.at(id));
        return out;
    }
    std::vector<WeDataPtr> roots(bool isArray, const std::vector<int32_t>& ids) const {
        if (!isArray) return first ? std::vector<WeDataPtr>{first} : std::vector<WeDataPtr>{};
        std::vector<WeDataPtr> out;
        out.reserve(ids.size());
        for (int32_t id : ids) {
            auto found = map.find(id);
            out.push_back(found == map.end() ? nullptr : found->second);
        }
        return out;
    }
};

} // namespace

std::vector<WeDataPtr> WeData::S_DeSerializationByte(std::span<const uint8_t> bytes, bool& isArray) {
    isArray = false;
    if (bytes.empty()) return {};
    BinaryReader reader(bytes);
    GraphRecords graph;
    std::vector<int32_t> ids;
    bool arrayRoot = false;
    try {
        arrayRoot = reader.ReadByte() == kArrayRoot;
        if (arrayRoot) {
            uint32_t count = reader.ReadUInt32();
            if (count > reader.remaining() / 4) throw RecordReadError("root count beyond the data");
            ids.reserve(count);
            for (uint32_t n = 0; n < count; ++n) ids.push_back(reader.ReadInt32());
        }
        while (reader.offect < bytes.size()) {
            WeDataPtr record = S_ReadObj(reader);
            if (!record) continue;
            graph.add(record);
            reader.offect = record->endPosition;
        }
    } catch (const RecordReadError& failure) {
        refuse(failure.what());
        return {};
    }
    std::vector<WeDataPtr> order = graph.inOrder();
    finishGraph(order, [&](WeData& record) {
        reader.offect = record.startPosition;
        record.S_DeSerializationByte(reader, &graph.map, record.endPosition);
    });
    isArray = arrayRoot;
    return graph.roots(arrayRoot, ids);
}

std::optional<std::string> WeData::S_SerializableString(const WeDataPtr& root, bool isAddExplain) {
    std::vector<WeDataPtr> records;
    S_Recursion(root, records);
    std::string sb = "21\r\n";
    sb += kRecordMark;
    appendRecords(sb, records, isAddExplain);
    return sb;
}

std::optional<std::string> WeData::S_SerializableString(std::span<const WeDataPtr> roots, bool isAddExplain) {
    std::vector<int32_t> ids;
    std::vector<WeDataPtr> records = collectRoots(roots, ids);
    if (ids.empty()) return std::nullopt;
    std::string sb = "18 ";
    sb += kFieldMark;
    sb += std::to_string(ids.size()) + " ";
    for (int32_t id : ids) {
        sb += ' ';
        sb += kFieldMark;
        sb += std::to_string(id) + " ";
    }
    sb += "\r\n";
    sb += kRecordMark;
    appendRecords(sb, records, isAddExplain);
    return sb;
}

std::vector<WeDataPtr> WeData::S_DeSerializationString(std::string_view text, bool& isArray) {
    isArray = false;
    if (text.empty()) return {};
    auto pieces = splitDropEmpty(text, {kRecordMark});
    if (pieces.empty()) return {};
    auto head = splitDropEmpty(pieces[0], {kFieldMark, "\r\n"});
    bool arrayRoot = false;
    std::vector<int32_t> ids;
    try {
        if (head.empty()) throw ValueParseError("empty head");
        arrayRoot = parseNumber<int32_t>(head[0]) == kArrayRoot;
        if (arrayRoot) {
            if (head.size() < 2) throw ValueParseError("no root count");
            int32_t count = parseNumber<int32_t>(head[1]);
            if (count < 0 || static_cast<size_t>(count) > head.size() - 2)
                throw ValueParseError("root count beyond the ids given");
            for (int32_t n = 0; n < count; ++n) ids.push_back(parseNumber<int32_t>(head[2 + n]));
        }
    } catch (const ValueParseError& failure) {
        refuse(failure.what());
        return {};
    }
    GraphRecords graph;
    std::unordered_map<const WeData*, std::vector<std::string>> parts;
    for (size_t n = 1; n < pieces.size(); ++n) {
        auto split = splitAll(pieces[n], kFieldMark);
        if (split.size() < 2) continue;
        try {
            auto idTokens = splitTokens(split[1]);
            if (idTokens.empty()) continue;
            int32_t id = parseNumber<int32_t>(idTokens[0]);
            const CInt4* typeId = CInt4::Get(split[0]);
            WeDataPtr record = S_GetNewObj(typeId);
            if (!record) continue;
            record->m_SerializableId = id;
            graph.add(record);
            parts[record.get()] = std::vector<std::string>(split.begin(), split.end());
        } catch (const std::exception&) {
            // A malformed record piece is skipped.
        }
    }
    std::vector<WeDataPtr> order = graph.inOrder();
    finishGraph(order, [&](WeData& record) { record.S_DeSerializationString(parts[&record], &graph.map); });
    isArray = arrayRoot;
    return graph.roots(arrayRoot, ids);
}

} // namespace pellomar
