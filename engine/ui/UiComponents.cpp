/*
 * Adds the UI component types to the shared ComponentRegistry, pairing each class with a string
 * name, so that a single call to RegisterUiComponents covers the whole set.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    // The template argument picks the class and the literal is the name it is registered under.
    // The two are written separately, so renaming a class leaves its registered name as it was
    // until the string is edited too, and a new component needs its own line here.
    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasScaler>("CanvasScaler");
    r.Add<GraphicRaycaster>("GraphicRaycaster");
    r.Add<EventSystem>("EventSystem");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<Button>("Button");
    r.Add<Toggle>("Toggle");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Slider>("Slider");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<InputField>("InputField");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Add<GridLayoutGroup>("GridLayoutGroup");
    r.Add<LayoutElement>("LayoutElement");
    r.Add<RectMask2D>("RectMask2D");
    r.Add<Mask>("Mask");
    r.Add<PointerListener>("PointerListener");
}

}  // namespace eng
