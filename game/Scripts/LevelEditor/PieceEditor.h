#pragma once
// The level editor's piece composer: the type, material and pose of the next piece, set on sliders with
// text fields beside them, shown by a preview piece, and placed with the place button up to 600 pieces.
// In grid mode positions snap to whole units and angles to multiples of 45 degrees.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Button;
class Image;
class InputField;
class Material;
class Slider;
class Text;

class PieceEditor : public Component {
    RUBBLE_COMPONENT(PieceEditor)
  public:
    static constexpr int32_t kPieceLimit = 600;
    // The angles grid mode snaps to; on a tie the earlier (lower) one wins.
    static constexpr std::array<float, 9> kGridAngles = {-180, -135, -90, -45, 0, 45, 90, 135, 180};

    // Wired in the scene.
    Ref<Slider> moveXSlider;
    Ref<Slider> moveZSlider;
    Ref<Slider> heightSlider;
    Ref<Slider> rotationXSlider;
    Ref<Slider> rotationYSlider;
    Ref<Slider> rotationZSlider;
    Ref<InputField> rotationXInputField;
    Ref<InputField> rotationYInputField;
    Ref<InputField> rotationZInputField;
    Ref<InputField> moveXInputField;
    Ref<InputField> moveZInputField;
    Ref<InputField> heightInputField;
    Ref<Slider> typeSlider;                                // index into cubePrefabs
    Ref<Slider> materialSlider;                            // index into cubeMaterials
    std::vector<std::shared_ptr<Material>> cubeMaterials;  // filled when the editor starts
    std::shared_ptr<Material> previsuMaterial;             // what the preview piece is drawn in
    Ref<Image> materialHandleSprite;                       // tinted with the chosen material's colour
    ObjectRef piecePreview;                                // the anchor whose pose is the next piece's
    Ref<Text> prefabNameText;
    Ref<Text> materialText;
    Ref<Text> pieceCountText;
    std::vector<ObjectRef> cubePrefabs;  // piece templates, filled when the editor starts

    // State.
    ObjectRef currentPiece;  // the preview piece; none until the first type change
    int32_t currentType = -1;
    Vec3 currentPiecePosition{0, 0, 0};
    bool gridModeEnabled = false;
    ObjectRef gridModeButton;  // its first text shows the mode
    Ref<Button> plusMoveXButton;
    Ref<Button> minusMoveXButton;
    Ref<Button> plusMoveZButton;
    Ref<Button> minusMoveZButton;
    Ref<Button> plusHeightButton;
    Ref<Button> minusHeightButton;

    // Place button: clones the chosen template at the preview's pose, unless the level is full.
    void InstantiatePrefabAtPreviewPosition();
    // Counts the pieces and shows "N/600"; also runs every physics step.
    int32_t countPieces();
    void ToggleGridMode();
    void UpdateTypeSliderMaxValue();
    void UpdateMaterialSliderMaxValue();
    void UpdateMaterialText();

    // Control handlers. A slider handler writes its field and a field handler its slider; as the
    // controls raise no event for an unchanged value, each chain ends once a value settles.
    void OnTypeSliderValueChanged(float value);
    void OnMaterialSliderValueChanged(float value);
    void OnMoveXSliderValueChanged(float value);
    void OnMoveZSliderValueChanged(float value);
    void OnHeightSliderValueChanged(float value);
    void OnRotationXSliderValueChanged(float value);
    void OnRotationYSliderValueChanged(float value);
    void OnRotationZSliderValueChanged(float value);
    void OnMoveXInputFieldValueChanged(const std::string& newValue);
    void OnMoveZInputFieldValueChanged(const std::string& newValue);
    void OnHeightInputFieldValueChanged(const std::string& newValue);
    void OnRotationXInputFieldValueChanged(const std::string& newValue);
    void OnRotationYInputFieldValueChanged(const std::string& newValue);
    void OnRotationZInputFieldValueChanged(const std::string& newValue);
    void OnPlusMoveXButtonClicked();
    void OnMinusMoveXButtonClicked();
    void OnPlusMoveZButtonClicked();
    void OnMinusMoveZButtonClicked();
    void OnPlusHeightButtonClicked();
    void OnMinusHeightButtonClicked();

    // The grid angle nearest to `value`, which `slider_selected` is also set to.
    static float RestrictToGridAngles(float value, Slider* slider_selected);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void UpdatePiecePreview();
    void UpdatePrefabNameText();
    float GetMinHeightValue(const std::string& prefabName) const;

    void positionSliderChanged(float value, const Ref<InputField>& field);
    void rotationSliderChanged(float value, const Ref<Slider>& slider, const Ref<InputField>& field);
    void fieldChanged(const std::string& text, const Ref<Slider>& slider);
    void step(const Ref<Slider>& slider, const Ref<InputField>& field, float delta);
    GameObject* prefab(int32_t index) const;
};

}  // namespace rubble
