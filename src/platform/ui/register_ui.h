// What the visible half of the engine offers scripts and templates: its described types, its asset kinds (sprites
// and textures from PNG, JPEG and SVG), and the template elements and kit.
#pragma once

namespace pellomar {

class Registry;
class TemplateLibrary;

void registerUiTypes(Registry& registry);
void declareUiElements(TemplateLibrary& library);

} // namespace pellomar
