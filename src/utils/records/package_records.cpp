#include "utils/records/package_records.h"

#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

// ---- vector serialisers ----

namespace {
std::vector<float> floatsOf(std::string_view text, size_t count) {
    std::vector<float> out;
    size_t start = 0;
    for (size_t at = 0; at <= text.size() && out.size() < count; ++at) {
        if (at == text.size() || text[at] == '_') {
            out.push_back(parseNumber<float>(text.substr(start, at - start)));
            start = at + 1;
        }
    }
    if (out.size() < count) throw ValueParseError("too few vector parts");
    return out;
}
} // namespace

std::any We_Vector2::S_ReadByteObj(BinaryReader& reader) {
    float x = reader.ReadFloat();
    float y = reader.ReadFloat();
    return glm::vec2(x, y);
}
void We_Vector2::S_WriteByteObj(BinaryWriter& writer, const std::any& value) {
    auto v = std::any_cast<glm::vec2>(value);
    writer.Write(v.x);
    writer.Write(v.y);
}
void We_Vector2::S_WriteStringObj(std::string& sb, const std::any& value) {
    auto v = std::any_cast<glm::vec2>(value);
    sb += floatText(v.x) + "_" + floatText(v.y);
}
std::any We_Vector2::S_ReadStringObj(std::string_view text) {
    auto parts = floatsOf(text, 2);
    return glm::vec2(parts[0], parts[1]);
}

std::any We_Vector3::S_ReadByteObj(BinaryReader& reader) {
    float x = reader.ReadFloat();
    float y = reader.ReadFloat();
    float z = reader.ReadFloat();
    return glm::vec3(x, y, z);
}
void We_Vector3::S_WriteByteObj(BinaryWriter& writer, const std::any& value) {
    auto v = std::any_cast<glm::vec3>(value);
    writer.Write(v.x);
    writer.Write(v.y);
    writer.Write(v.z);
}
void We_Vector3::S_WriteStringObj(std::string& sb, const std::any& value) {
    auto v = std::any_cast<glm::vec3>(value);
    sb += floatText(v.x) + "_" + floatText(v.y) + "_" + floatText(v.z);
}
std::any We_Vector3::S_ReadStringObj(std::string_view text) {
    auto parts = floatsOf(text, 3);
    return glm::vec3(parts[0], parts[1], parts[2]);
}

// ---- records ----

const WeFieldTable& CC_M3::WWee::weTable() {
    static const WeFieldTable table = WeFieldTable::make<WWee>(CTitle4(4, 8, 11, 5, "测试", nullptr, 1),
                                                               weField(72, &WWee::o_name, "o_name", "o_name"));
    return table;
}

void CC_M3::WeCustomType::S_Register() {
    CBaseType::S_RegisterWeCustomType(std::make_shared<We_Vector2>());
    CBaseType::S_RegisterWeCustomType(std::make_shared<We_Vector3>());
}

const WeFieldTable& C_Z4Curve::weTable() {
    static const WeFieldTable table = WeFieldTable::make<C_Z4Curve>(
        CTitle4(400, 1, 1, 2, "z4曲线", nullptr, 1), weField(20, &C_Z4Curve::o_startPoint, "o_startPoint", "0=开始值"),
        weField(22, &C_Z4Curve::o_endPoint, "o_endPoint", "1=结束值"),
        weField(24, &C_Z4Curve::o_endLevel, "o_endLevel", "2=结束的等级"),
        weField(26, &C_Z4Curve::o_pow, "o_pow", "3=pow曲率"));
    return table;
}

void C_Z4Curve::S_floatData_Read(const std::vector<float>* values) {
    if (!values || values->size() < 4) {
        Log::log(LogType0::Error, tag, "z4曲线.....数据读取错误...", true);
        return;
    }
    o_startPoint = (*values)[0];
    o_endPoint = (*values)[1];
    o_endLevel = static_cast<int32_t>(std::trunc((*values)[2]));
    o_pow = (*values)[3];
}

void C_Z4Curve::S_floatData_Write(std::vector<float>& values) const {
    if (values.size() != 4) values = std::vector<float>(4);
    values[0] = o_startPoint;
    values[1] = o_endPoint;
    values[2] = static_cast<float>(o_endLevel);
    values[3] = o_pow;
}

const WeFieldTable& BuildAppParas::weTable() {
    static const WeFieldTable table = WeFieldTable::make<BuildAppParas>(
        CTitle4(300, 4, 8, 6, "构建App参数", nullptr, 1),
        weField(4, &BuildAppParas::o_id, "o_id", "系统自动分配的物体唯一Id"),
        weField(22, &BuildAppParas::_originPosi, "_originPosi", "模型初始位置"),
        weField(23, &BuildAppParas::_originAngle, "_originAngle", "初始旋转", "256x2==Y轴旋转角度"),
        weField(24, &BuildAppParas::_modleScale, "_modleScale", "模型缩放比例"),
        weField(30, &BuildAppParas::o_isShowAllLog, "o_isShowAllLog", "手机上运行.是否打印全部log"),
        weField(35, &BuildAppParas::o_mainAB_isBuild, "o_mainAB_isBuild", "主项目是否构建ab包"),
        weField(36, &BuildAppParas::o_mainAB_isUseNetworkUpdate, "o_mainAB_isUseNetworkUpdate",
                "主项目ab包是否网络更新"),
        weField(40, &BuildAppParas::o_littleGameABBuild, "o_littleGameABBuild",
                "小游戏是否构建ab包..0=小游戏ab不打包//1=小游戏常用ab打包//2=小游戏全部ab打包"),
        weField(45, &BuildAppParas::o_buildOutputPath, "o_buildOutputPath", "输出路径"));
    return table;
}

namespace {
template <class T>
std::vector<T> scaled(const glm::vec3& v, float factor) {
    // Each component is multiplied and cut toward zero, then to the element's width.
    return {static_cast<T>(static_cast<int32_t>(v.x * factor)), static_cast<T>(static_cast<int32_t>(v.y * factor)),
            static_cast<T>(static_cast<int32_t>(v.z * factor))};
}
template <class T>
glm::vec3 unscaled(const std::vector<T>& parts, float factor) {
    if (parts.size() < 3) return glm::vec3(0);
    return {parts[0] / factor, parts[1] / factor, parts[2] / factor};
}
} // namespace

void BuildAppParas::ClearData() {
    originPosi = glm::vec3(0);
    originAngle = glm::vec3(0);
    modleScale = glm::vec3(0);
}

void BuildAppParas::S_Serializable() {
    _originPosi = scaled<int16_t>(originPosi, kPositionFactor);
    _originAngle = scaled<int16_t>(originAngle, kAngleFactor);
    _modleScale = scaled<uint8_t>(modleScale, kScaleFactor);
}

void BuildAppParas::S_DeSerialization() {
    originPosi = unscaled(_originPosi, kPositionFactor);
    if (!_originAngle.empty()) originAngle = unscaled(_originAngle, kAngleFactor);
    if (!_modleScale.empty()) modleScale = unscaled(_modleScale, kScaleFactor);
}

const WeFieldTable& Wedata_AppInfo::weTable() {
    static const WeFieldTable table = WeFieldTable::make<Wedata_AppInfo>(
        CTitle4(300, 4, 9, 1, "app信息", nullptr, 1), weField(14, &Wedata_AppInfo::bundleId, "bundleId", "包名"),
        weField(16, &Wedata_AppInfo::anme, "anme", "名字"), weField(18, &Wedata_AppInfo::version, "version", "版本号"));
    return table;
}

// ---- registrars ----

void C_Register_Tovrin::S_RegisterWeDataType() {
    WeData::S_RegisterWeDataType(400, 1, 1, 2, std::make_shared<C_Z4Curve>(), "z4曲线");
}

void C_Register_OpxUtils::S_RegisterWeDataType() {
    WeData::S_RegisterWeDataType(4, 8, 11, 5, std::make_shared<CC_M3::WWee>(), "测试");
    CC_M3::WeCustomType::S_Register();
}

void C_Register_OplexCommon::S_RegisterWeDataType() {
    WeData::S_RegisterWeDataType(300, 4, 8, 6, std::make_shared<BuildAppParas>(), "构建App参数");
    WeData::S_RegisterWeDataType(300, 4, 9, 1, std::make_shared<Wedata_AppInfo>(), "app信息");
}

} // namespace pellomar
