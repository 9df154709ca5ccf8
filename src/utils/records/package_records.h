// The records the utility package and the app's common module define, their registrars and the vector serialisers.
#pragma once

#include "utils/records/field_table.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pellomar {

template <>
struct WeCustomName<glm::vec2> {
    static constexpr std::string_view value = "glm.vec2";
};
template <>
struct WeCustomName<glm::vec3> {
    static constexpr std::string_view value = "glm.vec3";
};

/// 2D vectors: x then y in the byte form, "x_y" in the text form.
class We_Vector2 : public WeCustomType {
public:
    std::string o_defNull() const override { return "glm::vec2(0.0f)"; }
    std::string o_typeName() const override { return std::string(WeCustomName<glm::vec2>::value); }
    std::any S_ReadByteObj(BinaryReader& reader) override;
    void S_WriteByteObj(BinaryWriter& writer, const std::any& value) override;
    void S_WriteStringObj(std::string& sb, const std::any& value) override;
    std::any S_ReadStringObj(std::string_view text) override;
};

/// 3D vectors: x, y, z in the byte form, "x_y_z" in the text form.
class We_Vector3 : public WeCustomType {
public:
    std::string o_defNull() const override { return "glm::vec3(0.0f)"; }
    std::string o_typeName() const override { return std::string(WeCustomName<glm::vec3>::value); }
    std::any S_ReadByteObj(BinaryReader& reader) override;
    void S_WriteByteObj(BinaryWriter& writer, const std::any& value) override;
    void S_WriteStringObj(std::string& sb, const std::any& value) override;
    std::any S_ReadStringObj(std::string_view text) override;
};

namespace CC_M3 {

/// The reference record: one text field.
class WWee : public WeRecord<WWee> {
public:
    static constexpr std::string_view kFullName = "CC_M3.WWee";
    static const WeFieldTable& weTable();

    std::string o_name;
};

/// Registers the two vector serialisers.
class WeCustomType {
public:
    static void S_Register();
};

} // namespace CC_M3

/// The four parameters of a level curve: start value, end value, the level reaching it, curvature exponent.
class C_Z4Curve : public WeRecord<C_Z4Curve> {
public:
    static constexpr std::string_view kFullName = "Tovrin.C_Z4Curve";
    static constexpr std::string_view tag = "C_Z4Curve";
    static const WeFieldTable& weTable();

    C_Z4Curve() = default;
    C_Z4Curve(float start, float end, int32_t endLevel, float pow)
        : o_startPoint(start), o_endPoint(end), o_endLevel(endLevel), o_pow(pow) {}

    /// Loads the fields from [start, end, end level, power]; a shorter array is logged and changes nothing.
    void S_floatData_Read(const std::vector<float>* values);
    /// Stores [start, end, end level, power]; an array of another length is replaced by a new one of four.
    void S_floatData_Write(std::vector<float>& values) const;

    float o_startPoint = 0;
    float o_endPoint = 0;
    int32_t o_endLevel = 0;
    float o_pow = 0;
};

/// The parameters of an app build; positions, angles and scales travel as scaled integer arrays.
class BuildAppParas : public WeRecord<BuildAppParas> {
public:
    static constexpr std::string_view kFullName = "BuildAppParas";
    static const WeFieldTable& weTable();

    static constexpr float kPositionFactor = 100;
    static constexpr float kAngleFactor = 1;
    static constexpr float kScaleFactor = 20;

    void ClearData() override;
    void S_Serializable() override;
    void S_DeSerialization() override;

    const CInt4* o_id = nullptr;
    std::vector<int16_t> _originPosi;
    std::vector<int16_t> _originAngle;
    std::vector<uint8_t> _modleScale;
    bool o_isShowAllLog = true;
    bool o_mainAB_isBuild = true;
    bool o_mainAB_isUseNetworkUpdate = false;
    int32_t o_littleGameABBuild = 0;
    std::string o_buildOutputPath;

    glm::vec3 originPosi{0};
    glm::vec3 originAngle{0};
    glm::vec3 modleScale{0};
};

/// An app's identity.
class Wedata_AppInfo : public WeRecord<Wedata_AppInfo> {
public:
    static constexpr std::string_view kFullName = "Wedata_AppInfo";
    static const WeFieldTable& weTable();

    Wedata_AppInfo() = default;
    Wedata_AppInfo(std::string bundleId, std::string anme, std::string version)
        : bundleId(std::move(bundleId)), anme(std::move(anme)), version(std::move(version)) {}

    std::string bundleId;
    std::string anme;
    std::string version;
};

/// The registrars of the utility package, its test module and the app's common module.
struct C_Register_Tovrin {
    static void S_RegisterWeDataType();
};
struct C_Register_OpxUtils {
    static void S_RegisterWeDataType();
};
struct C_Register_OplexCommon {
    static void S_RegisterWeDataType();
};

} // namespace pellomar
