// Ground-plane geometry (x and z, y up): points on circles and fans, headings, perpendiculars, rebounds, wall
// segments, sweeps between directions, vector packing, oriented-box overlap, node facing and name paths.
#pragma once

#include "platform/physics/physics3d.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar {

class Node;

class CVector3 {
public:
    static constexpr float kDegToRad = 0.017453292f;

    /// The engine's unsigned angle in degrees (0 for vectors too short to say).
    static float angle(glm::vec3 a, glm::vec3 b);
    static glm::vec3 project(glm::vec3 v, glm::vec3 n);
    static glm::vec3 normalize(glm::vec3 v);

    static glm::vec3 S_圆形_平面旋转(glm::vec3 centrePoint, float rediusX, float radiusZ, float angle);
    static std::vector<glm::vec3> S_圆形_平面旋转(glm::vec3 centrePoint, float rediusX, float radiusZ, int number);
    static std::vector<glm::vec3> S_扇形技能组(glm::vec3 core, glm::vec3 skillTargetPoint, float z单个度数,
                                               int skillNumber);
    static glm::vec3 S_顶点的周围点(glm::vec3 core, float radius);
    static float S_向量的世界角度(glm::vec3 vector);
    static float S_向量的世界角度(glm::vec3 core, glm::vec3 z边点);
    static float S_UI方向(glm::vec3 z向量);
    static glm::vec3 S_Get直线上的垂点(glm::vec3 z线上A点, glm::vec3 z线上B点, glm::vec3 z顶点M);
    static glm::vec3 S_Get垂直点(glm::vec3 z线上A点, glm::vec3 z线上顶点, glm::vec3 z偏向左右侧产考点, float z距离);
    static glm::vec3 S_角色_距离点(glm::vec3 z自身点, glm::vec3 z参考目标点, float z距离);
    static glm::vec3 S_角色_目标半径点(glm::vec3 z起点, glm::vec3 z目标点, int z角度范围, float z距离);
    /// The next move target 2 units ahead of `z角色`, bent away from a wall on the layers `z碰撞层` in the way.
    static glm::vec3 S_碰撞反弹点(Node& z角色, int z碰撞层);
    /// The same, feeling ahead-right, ahead-left and straight ahead; the nearest wall within 3 counts.
    static glm::vec3 S_碰撞反弹点_三线(Node& z角色, int z碰撞层);
    /// Three feelers as above; the target slides 3 along the wall, 1.5 out from it.
    static glm::vec3 S_碰撞反弹点_三线2(Node& z角色, int z碰撞层);
    /// Whether the segment meets any collider that rays see.
    static bool S_射线检测是否碰撞(glm::vec3 z初始点, glm::vec3 z目标点);
    static glm::vec3 S_Rebound(glm::vec3 velocity, glm::vec3 normal);
    static glm::vec3 S_Rebound2(glm::vec3 velocity, glm::vec3 normal);
    static glm::vec3 S_GetWallReboundOffect(glm::vec3 rolePosi, glm::vec3 hitPoint, glm::vec3 normal,
                                            float safetyDistance, float roleSpeed);
    static int S_WallRebound(glm::vec3 a01, glm::vec3 a02, glm::vec3 b01, glm::vec3 b02, float safetyDistance,
                             float roleFrameSpeed, glm::vec3& targetPoint);
    static int S_GetIntersectionInfo(glm::vec3 a01, glm::vec3 a02, glm::vec3 b01, glm::vec3 b02, glm::vec3& hitPoint,
                                     glm::vec3& normal, glm::vec3& project);
    /// 1 when segments AB and CD meet on the ground plane (ends included), −1 when their lines meet outside, 0 when
    /// they are parallel or a segment is a point.
    static int S_GetIntersection(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3& hitPoint);
    static bool S_判断向量是否在夹角内(glm::vec3 a, glm::vec3 b, bool _a向量是否顺时针旋转到b向量, glm::vec3 vv);
    static float S_GetAngle(glm::vec3 a, glm::vec3 b, bool _a向量是否顺时针旋转到b向量, glm::vec3& a垂直);
    /// The point of the ground plane y = 0 under the pointer, seen by a camera without roll; (0, 2 × screen height, 0)
    /// when the pointer looks at or above the horizon.
    static glm::vec3 S_CameraGroundCollsionPoint(Node& camera, bool isAddCameraXzOffect = true);
    /// The same for a given pointer position and screen size, in pixels from the bottom left.
    static glm::vec3 cameraGroundPoint(Node& camera, float fieldOfView, glm::vec2 pointer, glm::ivec2 screen,
                                       bool isAddCameraXzOffect);
};

/// Rounds to two decimals the way the record arrays store vector parts (seven significant digits, ties to even).
float roundTwoDecimals(float value);

class CVector2_Extend {
public:
    static glm::vec2 S_ToVector2(const std::vector<float>* array);
    static std::vector<float> S_ToArray(glm::vec2 vv2);
    static glm::ivec2 S_ToVector2(const std::vector<int32_t>* array);
    static std::vector<int32_t> S_ToArray(glm::ivec2 vv2);
    static glm::vec2 S_ToVector2(const std::vector<int16_t>* array, int16_t ratio);
    static std::vector<int16_t> S_ToArray(glm::vec2 originPosi, int16_t ratio);
    static glm::vec2 S_ToVector2(const std::vector<uint8_t>* array, uint8_t ratio);
    static std::vector<uint8_t> S_ToArray(glm::vec2 originPosi, uint8_t ratio);
    static void S_SetVector2(std::vector<float>& list, glm::vec2 array);
    static glm::vec2 S_除(glm::vec2 a, glm::vec2 d) { return a / d; }
};

class CVector3_Extend {
public:
    static glm::vec2 S_ToVector2D(glm::vec3 vv) { return {vv.x, vv.z}; }
    static glm::vec3 S_ToVector3D(glm::vec2 vv) { return {vv.x, 0, vv.y}; }
    static glm::vec3 S_ToVector3D(glm::vec3 vv, float z = 0) { return {vv.x, 0, vv.y}; }
    static glm::vec3 S_ToVector3(const std::vector<float>* array);
    static std::vector<float> S_ToArray(glm::vec3 fff);
    static glm::ivec3 S_ToVector3(const std::vector<int32_t>* array);
    static std::vector<int32_t> S_ToArray(glm::ivec3 vv);
    static glm::vec3 S_ToVector3(const std::vector<int16_t>* array, int16_t ratio);
    static std::vector<int16_t> S_ToArray(glm::vec3 originPosi, int16_t ratio);
    static glm::vec3 S_ToVector3(const std::vector<uint8_t>* array, uint8_t ratio);
    static std::vector<uint8_t> S_ToArray(glm::vec3 originPosi, uint8_t ratio);
    static void S_SetVector3(std::vector<float>& list, glm::vec3 vv);
    static glm::vec3 S_除(glm::vec3 a, glm::vec3 d) { return a / d; }
};

class CVector3_Tools {
public:
    static glm::vec3 S_FixHigh(glm::vec3 vv, float ff) { return {vv.x, ff, vv.z}; }
    static glm::ivec3 S_FixHigh(glm::ivec3 vv, int ii) { return {vv.x, ii, vv.z}; }
    static glm::vec3 S_AddHigh(glm::vec3 vv, float ff) { return {vv.x, vv.y + ff, vv.z}; }
    static glm::vec3 S_FixZ(glm::vec3 vv, float ff) { return {vv.x, vv.y, ff}; }
    static glm::vec3 S_AroundPoint(glm::vec3 vv, float radius);
    /// Below 0.001 apart, the point moves to a random spot 0.001 around it; returns the distance to divide by.
    static float S_小距离修正(float distance, glm::vec3& fixObj);
    static float S_小距离修正(float distance, Node& fixObj);
    static float S_SmallDistanceFix(float distance, glm::vec3& fixObj) { return S_小距离修正(distance, fixObj); }
    static float S_SmallDistanceFix(float distance, Node& fixObj) { return S_小距离修正(distance, fixObj); }
};

/// Oriented boxes and their overlap by separating axes.
namespace CC_Math {
class CMathOBB {
public:
    struct Box {
        glm::vec3 center{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 extents{0};
    };
    static bool IntersectBoxBox(const Box& box0, const Box& box1);
};
} // namespace CC_Math

class CTransform {
public:
    /// Turns `root` to face the point `target` with its up side toward the point `up`.
    static void S_LookAt(Node& root, glm::vec3 target, glm::vec3 up);
    /// The "/"-joined names from below `root` down to `transform`.
    static std::string GetParentPath(const Node& root, const Node& transform);
};

/// Searches of the physics world around a point.
class CRaycast {
public:
    /// What a sphere of `searchRange` meets when swept from `corePoint` along +Z for `searchRange`, nearest first.
    static std::vector<RaycastHit> SearchTarget(glm::vec3 corePoint, float searchRange = 30);
    /// What rays of `searchRange` meet in every direction around `corePoint`, `interval` degrees apart in pitch (and
    /// thinning out toward the poles), nearest first.
    static std::vector<RaycastHit> SearchSphere(glm::vec3 corePoint, float interval = 5, float searchRange = 5);
};

/// A link between two polygon points.
struct C_LineNode {
    int32_t o_index1 = 0, o_index2 = 0;
    float o_distance = 0;
    bool o_isComfirm = false;
    bool Equals(int32_t a, int32_t b) const {
        return (o_index1 == a && o_index2 == b) || (o_index1 == b && o_index2 == a);
    }
    bool operator==(const C_LineNode& o) const { return Equals(o.o_index1, o.o_index2); }
};

struct C_Triangle : C_LineNode {
    int32_t o_index3 = 0;
    bool operator==(const C_Triangle& o) const;
};

/// The vertex positions and triangle indexes a filled polygon gives.
struct PolygonMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> triangles;
    void clear() {
        vertices.clear();
        triangles.clear();
    }
};

class C_PointArrCreatePolaygon {
public:
    static void S_CreatePolygon(const std::vector<glm::vec3>& polygon, PolygonMesh& mesh);
    static bool S_多边形否顺时针旋转(const std::vector<glm::vec3>& polygon);
    static std::vector<C_Triangle> S_CreateTriangle(const std::vector<glm::vec3>& polygon, bool _是否顺时针);
    static std::vector<C_LineNode> S_获取多边形的三角形填充线(const std::vector<glm::vec3>& polygon,
                                                              bool _a向量是否顺时针旋转到b向量);
    static void S_递归给多边形添加最近的连线直到全部填充成三角形(const std::vector<glm::vec3>& polygon,
                                                                 std::vector<C_LineNode>& links);
    static void S_CheckAddTriangle(const std::vector<C_LineNode>* links, int32_t i1, int32_t i2, int32_t i3,
                                   std::vector<C_Triangle>& triangles);
    static void S_CreateMesh(const std::vector<glm::vec3>& polygon, const std::vector<C_Triangle>& triangles,
                             PolygonMesh& mesh, bool _是否顺时针);
};

} // namespace pellomar
