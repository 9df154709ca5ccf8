// The tuners' and the metronome's packaged pictures, sounds and templates live under "practice/" in the assets;
// code names them as the lesson data and templates do ("Audios/Tuner/hight", "Prefabs/Tuner/KalimbaModel").
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

class AudioClip;
class Sprite;

inline constexpr std::string_view kPracticeAssets = "practice/";

std::string practiceAsset(std::string_view path);
/// A packaged sound; null (and a log line) when it is missing.
AudioClip* loadTunerClip(std::string_view path);
Sprite* loadTunerSprite(std::string_view path);
/// The template file of a prefab path ("Prefabs/Tuner/KalimbaModel" → "practice/Prefabs/Tuner/KalimbaModel.lua").
std::string prefabTemplate(std::string_view prefab);

} // namespace pellomar
