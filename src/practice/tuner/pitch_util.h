#pragma once

#include "lesson/model/lesson_tunings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// One string (or key) a tuner can tune: its target and the band of frequencies that counts as it.
struct TunerRule {
    int pos = 0;
    std::string name;
    float fre = 0;
    float minFre = 0;
    float maxFre = 0;
    float cursorStep = 0;
    std::string resName;
};

/// Conversions between note numbers, frequencies and note names, and tunings turned into rules.
class PitchUtil {
public:
    static constexpr float MinFre = 27;
    static constexpr float MaxFre = 2000;
    static constexpr float minPitchFre = 16;
    static constexpr float maxPitchFre = 15805;
    static const std::array<const char*, 12> PitchNameArr1;
    static const std::array<const char*, 12> PitchNameArr2;

    static float getFreNew(int pitch);
    static int getPitch(float fre);
    static std::string getPitchName(int pitch, bool flatMode);
    static std::string getPitchName(float fre, bool flatMode);

    /// The rules of a tuning; empty when the tuning has no keys, so that a caller keeps its previous rules.
    static std::optional<std::vector<TunerRule>> initSpecialTuner(const TunerInfo& info, int interval);
};

const std::vector<TunerRule>& guitarRules();
const std::vector<TunerRule>& ukuleleRules();

/// The tunings offered beside the standard one, read from a stored list ("guitarTunerJson", "ukuleleTunerJson").
std::vector<TunerInfo> parseSpecialTunings(std::string_view json);
const std::vector<TunerInfo>& defaultGuitarTunings();
const std::vector<TunerInfo>& defaultUkuleleTunings();

/// The stored list when it holds anything, else the built-in one.
std::vector<TunerInfo> specialTuningsOrDefault(std::string_view stored, bool ukulele);

} // namespace pellomar
