/*
 * Turns slider, text field and button input into the pose of a preview piece, and stamps copies of
 * the chosen template at that pose. Start loads the templates and materials, sizes the two index
 * sliders to them and then attaches the listeners. The sliders hold the working state: pose
 * handlers bring slider and field into line and then call UpdatePiecePreview, which reads the
 * sliders afresh, rounds and clamps the position, and moves the anchor with the preview piece
 * behind it. Placing takes its pose from the anchor and its template from currentType, so it needs
 * a type change that has already succeeded.
 */
#include "game/Scripts/LevelEditor/PieceEditor.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/ResourceNames.h"
#include "game/Scripts/LevelEditor/DirectPlacement.h"
#include "game/Scripts/LevelEditor/EditHistory.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"

namespace rubble {

namespace {

// What one press of a plus or minus button adds to or takes from a position slider.
constexpr float kStep = 0.25f;
constexpr float kReach = 35;       // x and z stay within [-35, 35]
constexpr float kMaxHeight = 100;  // the height within [minimum, 100]

// An unwired slider reads as 0, so a missing control counts as position 0, angle 0 or index 0 and
// its callers need no null check.
float valueOf(const Ref<Slider>& slider) {
    const Slider* s = slider.get();
    return s ? s->value() : 0.0f;
}

// Changing the text can raise the field's own event, which leads through fieldChanged back to the
// slider.
void setText(const Ref<InputField>& field, float value) {
    if (InputField* f = field.get()) f->setText(formatNumber(value));
}

// Display names drop the two-character ordering prefix ("a_Rectangle" shows as "Rectangle").
std::string displayName(const std::string& name) {
    // A name of two characters or fewer has nothing after the prefix and shows as an empty label.
    return name.size() > 2 ? name.substr(2) : std::string();
}

// Pieces built in the editor and the preview hang still: their body is removed, which leaves the collider
// in the world as a still one, for ray casts and the preview's shield.
void removeBody(GameObject& clone) {
    clone.removeComponent<Rigidbody>();
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void PieceEditor::Start() {
    Resources& store = engine().resources();
    // The order in which the two lists are filled gives the type and material sliders their
    // meaning, as their values are indices into these lists.
    cubeMaterials = store.loadAll<Material>(kPieceMaterialFolder);
    cubePrefabs.clear();
    for (GameObject* t : store.loadAllTemplates(kPieceFolder)) cubePrefabs.emplace_back(t);

    // The ranges and labels are set before the listeners are attached, so nothing done here runs
    // the handlers below.
    UpdateTypeSliderMaxValue();
    UpdateMaterialSliderMaxValue();
    UpdatePrefabNameText();
    UpdateMaterialText();

    // Both helpers skip a control that is not wired, so the editor still starts with part of its
    // panel absent.
    auto onSlider = [this](const Ref<Slider>& slider, void (PieceEditor::*handler)(float)) {
        if (Slider* s = slider.get()) s->onValueChanged.addListener(listenWhileAlive(this, handler));
    };
    auto onField = [this](const Ref<InputField>& field, void (PieceEditor::*handler)(const std::string&)) {
        if (InputField* f = field.get()) f->onValueChanged.addListener(listenWhileAlive(this, handler));
    };
    onSlider(moveXSlider, &PieceEditor::OnMoveXSliderValueChanged);
    onSlider(moveZSlider, &PieceEditor::OnMoveZSliderValueChanged);
    onSlider(heightSlider, &PieceEditor::OnHeightSliderValueChanged);
    onSlider(rotationXSlider, &PieceEditor::OnRotationXSliderValueChanged);
    onSlider(rotationYSlider, &PieceEditor::OnRotationYSliderValueChanged);
    onSlider(rotationZSlider, &PieceEditor::OnRotationZSliderValueChanged);
    onSlider(typeSlider, &PieceEditor::OnTypeSliderValueChanged);
    onSlider(materialSlider, &PieceEditor::OnMaterialSliderValueChanged);
    onField(rotationXInputField, &PieceEditor::OnRotationXInputFieldValueChanged);
    onField(rotationYInputField, &PieceEditor::OnRotationYInputFieldValueChanged);
    onField(rotationZInputField, &PieceEditor::OnRotationZInputFieldValueChanged);
    onField(moveXInputField, &PieceEditor::OnMoveXInputFieldValueChanged);
    onField(moveZInputField, &PieceEditor::OnMoveZInputFieldValueChanged);
    onField(heightInputField, &PieceEditor::OnHeightInputFieldValueChanged);

    if (cubePrefabs.empty())
        engine().log().warning("The piece catalogue holds no template: there is nothing to place");
    else
        OnTypeSliderValueChanged(valueOf(typeSlider));
    ToggleGridMode();  // grid mode starts off, so the editor opens in grid mode
}

// Pieces also come and go outside this class, for instance when PieceSelection duplicates or
// deletes, so the label is refreshed here and not just on placing.
void PieceEditor::FixedUpdate() {
    countPieces();
}

// Gives null for an index outside the catalogue, and callers test for it. The starting currentType
// of -1 therefore blocks placing until a type has been chosen.
GameObject* PieceEditor::prefab(int32_t index) const {
    if (index < 0 || std::size_t(index) >= cubePrefabs.size()) return nullptr;
    return cubePrefabs[std::size_t(index)].get();
}

void PieceEditor::UpdateTypeSliderMaxValue() {
    // The last valid index: 7 templates give 6. The size becomes a float before 1 is taken off, so
    // an empty catalogue gives -1 where unsigned arithmetic would wrap to a huge number.
    if (Slider* s = typeSlider.get()) s->setMaxValue(float(cubePrefabs.size()) - 1);
}

void PieceEditor::UpdateMaterialSliderMaxValue() {
    if (Slider* s = materialSlider.get()) s->setMaxValue(float(cubeMaterials.size()) - 1);
}

void PieceEditor::UpdatePrefabNameText() {
    // When the slider points at no template the label keeps its previous text.
    if (GameObject* t = prefab(roundToInt(valueOf(typeSlider))))
        if (Text* label = prefabNameText.get()) label->text = displayName(t->name());
}

void PieceEditor::UpdateMaterialText() {
    const int m = roundToInt(valueOf(materialSlider));
    // Guards against an empty catalogue, whose slider maximum is -1, and against a null entry; the
    // label then stays as it was.
    if (m < 0 || std::size_t(m) >= cubeMaterials.size() || !cubeMaterials[std::size_t(m)]) return;
    if (Text* label = materialText.get()) label->text = displayName(cubeMaterials[std::size_t(m)]->name);
}

// ---- type, material and preview ------------------------------------------------------------------

void PieceEditor::OnTypeSliderValueChanged(float) {
    // The event's argument is unused. The slider itself is read, so the direct call from Start
    // takes the same path as a user's drag.
    const int32_t t = roundToInt(valueOf(typeSlider));
    GameObject* chosen = prefab(t);
    GameObject* anchor = piecePreview.get();
    if (!chosen || !anchor) return;  // an empty catalogue or an unwired anchor: nothing to preview
    // The old preview goes only after the checks above have passed, so a failed change leaves both
    // it and currentType as they were.
    if (GameObject* old = currentPiece.get()) engine().destroy(*old);

    anchor->transform().setPosition(currentPiecePosition);
    GameObject* clone = nullptr;
    {
        // Lifecycle calls wait while the clone is made and dressed, so that it joins the scene (and the
        // physics world) once, already without its body.
        Engine::Batch batch(engine());
        const Transform& pose = anchor->transform();
        clone = &engine().instantiate(*chosen, pose.position(), pose.rotation());
        // countPieces counts the tag "element", and PieceSelection accepts that tag alone, so this
        // one keeps the preview out of the piece limit and out of any selection.
        clone->setTag("previewObject");
        clone->setLayer(DirectPlacement::kPreviewLayer);  // taps that place or select look past it
        if (auto* renderer = clone->getComponent<MeshRenderer>())
            renderer->setSharedMaterial(previsuMaterial);
        removeBody(*clone);
    }
    currentPiece = clone;
    // Recorded only once the clone exists. Placing uses this value and not the slider, so what is
    // placed matches the preview.
    currentType = t;
    currentPiecePosition = clone->transform().position();

    UpdatePrefabNameText();
    // The clone was made at the anchor's earlier pose. This call moves both to the slider values,
    // with the minimum height of the new type applied.
    UpdatePiecePreview();
}

void PieceEditor::OnMaterialSliderValueChanged(float) {
    UpdatePiecePreview();
    const int m = roundToInt(valueOf(materialSlider));
    if (m < 0 || std::size_t(m) >= cubeMaterials.size() || !cubeMaterials[std::size_t(m)]) return;
    const Material& material = *cubeMaterials[std::size_t(m)];
    // Alpha is fixed at 1, so the handle stays opaque whatever the material's own alpha is.
    if (Image* handle = materialHandleSprite.get())
        handle->color = Color(material.color.x, material.color.y, material.color.z, 1);
    engine().log().info(material.name);
}

void PieceEditor::UpdatePiecePreview() {
    countPieces();
    float x = valueOf(moveXSlider), z = valueOf(moveZSlider), h = valueOf(heightSlider);
    const Vec3 angles{valueOf(rotationXSlider), valueOf(rotationYSlider), valueOf(rotationZSlider)};
    GameObject* chosen = prefab(roundToInt(valueOf(typeSlider)));
    UpdateMaterialText();
    // The minimum depends on the type and on whether the piece is turned, so it is worked out anew
    // on each update.
    const float minimum = chosen ? GetMinHeightValue(chosen->name()) : 0.0f;
    // Rounding comes before the clamp below, so the minimum height wins over the grid: an
    // unrotated "a_Rectangle" at height 1.2 rounds to 1 and is then raised to 1.5. Halves go to
    // the even neighbour, 2.5 to 2 and 3.5 to 4.
    if (gridModeEnabled) {
        x = roundHalfToEven(x);
        z = roundHalfToEven(z);
        h = roundHalfToEven(h);
    }
    const Quat rotation = fromEuler(angles);

    GameObject* anchor = piecePreview.get();
    if (!anchor) return;
    // std::clamp needs its lower bound not to exceed the upper one. The largest minimum in the
    // table is 2, well below kMaxHeight; a new entry must keep to that.
    anchor->transform().setPositionAndRotation(
        {std::clamp(x, -kReach, kReach), std::clamp(h, minimum, kMaxHeight), std::clamp(z, -kReach, kReach)},
        rotation);
    if (GameObject* preview = currentPiece.get())
        preview->transform().setPositionAndRotation(anchor->transform().position(),
                                                    anchor->transform().rotation());
}

// The height below which the preview may not go. The table holds for unrotated pieces only:
// "e_Ball" gets 0.5 with all three angles at 0, but 0 as soon as one slider is at 45.
float PieceEditor::GetMinHeightValue(const std::string& prefabName) const {
    if (valueOf(rotationXSlider) != 0 || valueOf(rotationYSlider) != 0 || valueOf(rotationZSlider) != 0)
        return 0;
    struct Minimum {
        std::string_view name;
        float height;
    };
    static constexpr Minimum kMinimums[] = {
        {"a_Rectangle", 1.5f},      {"b_LongRectangle", 2}, {"c_ShortRectangle", 0.5f},
        {"d_LargeRectangle", 0.5f}, {"e_Ball", 0.5f},       {"g_BigCarre", 0.5f},
    };
    // Matches the full template name, ordering prefix included, so renaming a template silently
    // drops its minimum to 0.
    for (const Minimum& m : kMinimums)
        if (m.name == prefabName) return m.height;
    return 0;
}

// ---- counting and placing ------------------------------------------------------------------------

int32_t PieceEditor::countPieces() {
    // The count is returned even when no label is wired, as placing relies on it for the limit.
    const int32_t n = int32_t(engine().countWithTag("element"));
    if (Text* label = pieceCountText.get())
        label->text = std::to_string(n) + "/" + std::to_string(kPieceLimit);
    return n;
}

void PieceEditor::InstantiatePrefabAtPreviewPosition() {
    // Counts afresh instead of trusting the label: with 599 pieces one more is allowed, with 600
    // the call ends here.
    if (countPieces() > kPieceLimit - 1) return;
    noteEditsSoFar(engine());  // each placement is a step of its own, even two in one frame
    GameObject* chosen = prefab(currentType);
    GameObject* anchor = piecePreview.get();
    if (!currentPiece || !chosen || !anchor) return;
    // The batch stays open to the end of the function, the early return below included, so the
    // clone loses its body and gets its material before lifecycle calls run.
    Engine::Batch batch(engine());
    const Transform& pose = anchor->transform();
    GameObject& clone = engine().instantiate(*chosen, pose.position(), pose.rotation());
    removeBody(clone);
    const int m = roundToInt(valueOf(materialSlider));
    // With no valid material index the piece is still placed and keeps the look of its template.
    if (m < 0) return;
    if (std::size_t(m) < cubeMaterials.size()) applyPieceMaterial(clone, cubeMaterials[std::size_t(m)]);
}

// ---- pose controls -------------------------------------------------------------------------------

void PieceEditor::positionSliderChanged(float value, const Ref<InputField>& field) {
    // In grid mode a slider at 3.4 writes "3" to the field, the field's event sets the slider to
    // 3, and the slider's event writes "3" again, which changes nothing and ends the chain. The
    // preview does not depend on this echo, since UpdatePiecePreview rounds positions itself.
    setText(field, gridModeEnabled ? roundHalfToEven(value) : value);
    UpdatePiecePreview();
}

void PieceEditor::rotationSliderChanged(float value, const Ref<Slider>& slider,
                                        const Ref<InputField>& field) {
    // UpdatePiecePreview does not round angles, so the slider itself has to hold the snapped angle
    // before the preview is refreshed.
    const float v = gridModeEnabled ? RestrictToGridAngles(value, slider.get()) : value;
    setText(field, v);
    UpdatePiecePreview();
}

void PieceEditor::fieldChanged(const std::string& text, const Ref<Slider>& slider) {
    const std::optional<float> v = parseNumber(text);
    if (!v) return;  // not a number: the field keeps what was typed, nothing else changes
    // Setting the slider runs its handler, so typed values obey grid mode too: 30 typed as an
    // angle is nearer to 45 (15 away) than to 0 (30 away), and slider and field both end at 45.
    if (Slider* s = slider.get()) s->setValue(*v);
    UpdatePiecePreview();
}

void PieceEditor::step(const Ref<Slider>& slider, const Ref<InputField>& field, float delta) {
    Slider* s = slider.get();
    if (!s) return;
    // std::clamp is undefined when the lower bound exceeds the upper, so the two ends are put in
    // order first.
    const float lo = std::min(s->minValue(), s->maxValue()), hi = std::max(s->minValue(), s->maxValue());
    // A step past the end stops at it: on a slider ending at 35, 34.9 plus 0.25 gives 35.
    const float v = std::clamp(s->value() + delta, lo, hi);
    s->setValue(v);
    setText(field, v);
    UpdatePiecePreview();
}

// The position handlers differ only in the field they write, and rounding is left to
// positionSliderChanged.
void PieceEditor::OnMoveXSliderValueChanged(float value) {
    positionSliderChanged(value, moveXInputField);
}
void PieceEditor::OnMoveZSliderValueChanged(float value) {
    positionSliderChanged(value, moveZInputField);
}
void PieceEditor::OnHeightSliderValueChanged(float value) {
    positionSliderChanged(value, heightInputField);
}

// The rotation handlers also pass their own slider, because snapping has to write the angle back
// to it.
void PieceEditor::OnRotationXSliderValueChanged(float value) {
    rotationSliderChanged(value, rotationXSlider, rotationXInputField);
}
void PieceEditor::OnRotationYSliderValueChanged(float value) {
    rotationSliderChanged(value, rotationYSlider, rotationYInputField);
}
void PieceEditor::OnRotationZSliderValueChanged(float value) {
    rotationSliderChanged(value, rotationZSlider, rotationZInputField);
}

void PieceEditor::OnMoveXInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, moveXSlider);
}
void PieceEditor::OnMoveZInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, moveZSlider);
}
void PieceEditor::OnHeightInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, heightSlider);
}
void PieceEditor::OnRotationXInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, rotationXSlider);
}
void PieceEditor::OnRotationYInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, rotationYSlider);
}
void PieceEditor::OnRotationZInputFieldValueChanged(const std::string& v) {
    fieldChanged(v, rotationZSlider);
}

// These step handlers serve precise mode. In grid mode a step from 3 to 3.25 would round straight
// back to 3, which is why ToggleGridMode disables their buttons.
void PieceEditor::OnPlusMoveXButtonClicked() {
    step(moveXSlider, moveXInputField, kStep);
}
void PieceEditor::OnMinusMoveXButtonClicked() {
    step(moveXSlider, moveXInputField, -kStep);
}
void PieceEditor::OnPlusMoveZButtonClicked() {
    step(moveZSlider, moveZInputField, kStep);
}
void PieceEditor::OnMinusMoveZButtonClicked() {
    step(moveZSlider, moveZInputField, -kStep);
}
void PieceEditor::OnPlusHeightButtonClicked() {
    step(heightSlider, heightInputField, kStep);
}
void PieceEditor::OnMinusHeightButtonClicked() {
    step(heightSlider, heightInputField, -kStep);
}

float PieceEditor::RestrictToGridAngles(float value, Slider* slider_selected) {
    // Starts from the lowest angle and moves on only for a strictly smaller distance. For 100 the
    // search settles on 90, 10 away, as 135 is 35 away; 22.5 lies midway and stays at 0. Values
    // beyond the ends go to -180 or 180.
    float best = kGridAngles[0];
    float distance = std::fabs(value - best);
    for (float angle : kGridAngles)
        if (std::fabs(value - angle) < distance) {
            best = angle;
            distance = std::fabs(value - angle);
        }
    // This may run the slider's handler again, but a grid angle snaps to itself, so the second
    // pass changes nothing further. A null slider just gets the angle returned.
    if (slider_selected) slider_selected->setValue(best);
    return best;
}

// ---- grid mode -----------------------------------------------------------------------------------

void PieceEditor::ToggleGridMode() {
    // Flipped before anything else, because the slider handlers set off by the rounding below read
    // this flag.
    gridModeEnabled = !gridModeEnabled;
    if (GameObject* button = gridModeButton.get())
        if (Text* label = button->getComponentInChildren<Text>(true))
            label->text = gridModeEnabled ? "Precise : Off" : "Precise : On";
    // Only positions are rounded on entering grid mode. Angles keep their values until a rotation
    // slider next changes, and leaving grid mode moves nothing.
    if (gridModeEnabled)
        for (const Ref<Slider>* slider : {&moveXSlider, &moveZSlider, &heightSlider})
            if (Slider* s = slider->get()) s->setValue(roundHalfToEven(s->value()));
    for (const Ref<Button>* button : {&plusMoveXButton, &minusMoveXButton, &plusMoveZButton,
                                      &minusMoveZButton, &plusHeightButton, &minusHeightButton})
        if (Button* b = button->get()) b->setInteractable(!gridModeEnabled);
}

void PieceEditor::dumpFields(nlohmann::json& out) const {
    out["currentType"] = currentType;
    out["currentPiecePosition"] = {currentPiecePosition.x, currentPiecePosition.y, currentPiecePosition.z};
    out["gridModeEnabled"] = gridModeEnabled;
}

}  // namespace rubble
