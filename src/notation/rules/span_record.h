// A span mark of either kind of record, as the effect nodes of both families take it.
#pragma once

#include "engines/score/render_tree.h"

#include <string>
#include <variant>

namespace pellomar {

using EffectRender = std::variant<std::monostate, OctaveABRender, CrescendoRender, LetRingRender, VibratoRender,
                                  TrillRender, TorusRender>;

/// The record's type name ("OctaveABRender" …); empty for none.
std::string effectKindName(const EffectRender& r);
/// The span fields of any record; null for none.
const SpanRender* spanOf(const EffectRender& r);

} // namespace pellomar
