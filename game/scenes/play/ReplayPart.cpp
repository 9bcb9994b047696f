/*
 * Puts together the replay controls, the slow-motion button and the photo-mode canvas, and
 * connects them to five components on one "Replay" object. buildReplayPart makes the components
 * first, because the view builders bind buttons to them and store widgets in their fields. A click
 * then travels from the button through a tested Ref to a component method. The replay view sits
 * under the shared canvas, while photo mode gets a canvas of its own; both are filled first and
 * then switched off. The closing steps join the components to each other and to the interface
 * objects held in PlaySceneObjects.
 */
#include "game/scenes/play/ReplayPart.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/PlayScene/Replay/FreeOrbitCamera.h"
#include "game/Scripts/PlayScene/Replay/PhotoMode.h"
#include "game/Scripts/PlayScene/Replay/ReplayPlayer.h"
#include "game/Scripts/PlayScene/Replay/ReplayRecorder.h"
#include "game/Scripts/PlayScene/Replay/SlowMotion.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// Side of each square joystick; the captions and the panel above them are placed from it, so a
// change here moves them as well.
constexpr float kStick = 220;
constexpr float kEdge = 20;

// Binds a button to a member function without arguments. The listener holds a Ref and tests it on
// each click, so a null handle makes the click do nothing.
template <class T>
void onClick(Button& button, T* target, void (T::*operation)()) {
    Ref<T> to(target);
    button.onClick.addListener([to, operation] {
        if (to) (to.get()->*operation)();
    });
}

// Finds the caption by the child name "Text". Gives null when there is no such child or it has no
// Text component, so the fields filled from this can be null.
Text* captionOf(Button& button) {
    GameObject* t = button.gameObject().findChild("Text");
    return t ? t->getComponent<Text>() : nullptr;
}

// The replay's controls: the joysticks in the corners as while playing, and between them the timeline
// over a row of buttons (play or pause, the four speeds, photo, close).
void buildReplayView(Engine& engine, GameObject& view, ReplayPlayer& player, PhotoMode& photo,
                     FreeOrbitCamera& orbit) {
    // The stick reaches from 20 to 240 above the bottom edge; its caption starts at 20 + 220 + 5 =
    // 245 and ends at 295.
    Joystick& turn = joystick(engine, view, "replayTurn", {{0, 0}, {0, 0}, {kEdge, kEdge}, {kStick, kStick}});
    // Mirrors the other stick at the right edge, hence the negative horizontal offset, which moves
    // it inwards.
    Joystick& zoom =
        joystick(engine, view, "replayZoom", {{1, 0}, {1, 0}, {-kEdge, kEdge}, {kStick, kStick}});
    label(engine, view, "replayTurnLabel", {{0, 0}, {0, 0}, {kEdge, kEdge + kStick + 5}, {kStick, 50}},
          "Turn", 36, TextAlignment::MiddleCenter);
    label(engine, view, "replayZoomLabel", {{1, 0}, {1, 0}, {-kEdge, kEdge + kStick + 5}, {kStick, 50}},
          "Zoom", 36, TextAlignment::MiddleCenter);
    orbit.turnStick = &turn;
    orbit.zoomStick = &zoom;

    constexpr float kWidth = 1360;
    // Above the joysticks' captions, so that the two never meet however narrow the screen (the large
    // interface leaves 1536 across a desktop window).
    // Portrait: narrower, above the joysticks, the buttons in two rows.
    constexpr float kPortraitWidth = 840;
    // Starts at 20 + 220 + 60 = 300, just 5 above the captions' top at 295; portrait starts at
    // 320. A taller caption needs a larger offset in both places.
    GameObject& p =
        panel(engine, view, "ReplayPanel", {{0.5f, 0}, {0.5f, 0}, {0, kEdge + kStick + 60}, {kWidth, 380}});
    portrait(p, {{0.5f, 0}, {0.5f, 0}, {0, kEdge + kStick + 80}, {kPortraitWidth, 560}});
    label(engine, p, "Title", {{0, 1}, {0, 1}, {30, -10}, {300, 70}}, "Replay", kTitleSize);
    Text& time = label(engine, p, "replayTime", {{1, 1}, {1, 1}, {-30, -10}, {400, 70}}, "", kFontSize,
                       TextAlignment::MiddleRight);
    Slider& timeline = slider(engine, p, "replayTimeline",
                              {{0.5f, 1}, {0.5f, 1}, {0, -90}, {kWidth - 60, 100}}, 0, 1, false, 0);
    portrait(timeline, {{0.5f, 1}, {0.5f, 1}, {0, -100}, {kPortraitWidth - 60, 100}});
    Ref<ReplayPlayer> to(&player);
    // The slider's value goes on unscaled, so timelineMoved gets a position on the slider's 0 to 1
    // range.
    timeline.onValueChanged.addListener([to](float v) {
        if (to) to->timelineMoved(v);
    });

    // The seven buttons fill the landscape row: 30 + 7 * 175 + 6 * 12 = 1327 of the panel's 1360,
    // so an eighth would not fit at this size.
    constexpr float kButton = 175, kGap = 12, kHeight = 120;
    constexpr int kPortraitRow = 4;  // play and three speeds above, the fourth speed, photo and close below
    constexpr float kPortraitButton = 190;
    // Centres a full row of four: (840 - 4 * 190 - 3 * 12) / 2 = 22 is left free at each side.
    constexpr float kPortraitLeft =
        (kPortraitWidth - kPortraitRow * kPortraitButton - (kPortraitRow - 1) * kGap) / 2;
    float x = 30;
    int index = 0;
    // Places one button for both orientations, then advances x and index, so the order of the
    // calls is the order on screen. Landscape uses x, portrait uses index: the fifth button (index
    // 4) gets column 0 in the lower row at height 20, and the sixth gets column 1 at 22 + 202 =
    // 224. The column rule covers two rows, so at most eight buttons.
    auto next = [&](const char* name, const char* caption) -> Button& {
        Button& b = captionButton(engine, p, name, caption, {{0, 0}, {0, 0}, {x, 20}, {kButton, kHeight}});
        const int column = index < kPortraitRow ? index : index - kPortraitRow;
        portrait(b, {{0, 0},
                     {0, 0},
                     {kPortraitLeft + float(column) * (kPortraitButton + kGap),
                      index < kPortraitRow ? 176.0f : 20.0f},
                     {kPortraitButton, kHeight}});
        x += kButton + kGap;
        ++index;
        return b;
    };
    Button& play = next("playPauseReplay", "Pause");
    onClick(play, &player, &ReplayPlayer::playPauseReplay);
    struct Speed {
        const char* name;
        const char* caption;
        float speed;
    };
    for (const Speed& s : {Speed{"replayQuarter", "1/4x", 0.25f}, Speed{"replayHalf", "1/2x", 0.5f},
                           Speed{"replayNormal", "1x", 1.0f}, Speed{"replayDouble", "2x", 2.0f}}) {
        Button& b = next(s.name, s.caption);
        // Copied by value for the listener, since s refers to the loop's temporary list, which is
        // gone by the time of a click.
        const float speed = s.speed;
        b.onClick.addListener([to, speed] {
            if (to) to->setSpeed(speed);
        });
    }
    // The moment on screen is the one to take: the replay holds still for the photo.
    Ref<PhotoMode> photoMode(&photo);
    // playPauseReplay also serves the play button, so isPlaying is asked first and a replay that
    // already stands still is left alone.
    next("replayPhoto", "Photo").onClick.addListener([to, photoMode] {
        if (to && to->isPlaying()) to->playPauseReplay();
        if (photoMode) photoMode->openPhotoMode();
    });
    onClick(next("closeReplay", "Close"), &player, &ReplayPlayer::closeReplay);

    // The time text starts empty and the play button's caption starts as "Pause"; the player holds
    // both from here on.
    player.timeline = &timeline;
    player.timeText = &time;
    player.playText = captionOf(play);
}

// Photo mode's canvas: a close button and a hint that the photo leaves out, and the message after a shot.
void buildPhotoView(Engine& engine, GameObject& view, PhotoMode& photo) {
    // The close button and the hint share this parent, so that photo.controls covers both at once.
    // The message hangs from the view itself and does not depend on it.
    GameObject& controls = engine.createObject("photoControls", &view);
    controls.addComponent<RectTransform>().stretch();
    onClick(captionButton(engine, controls, "closePhotoMode", "Close",
                          {{0, 1}, {0, 1}, {kEdge, -kEdge}, {220, 110}}),
            &photo, &PhotoMode::closePhotoMode);
    GameObject& hint = panel(engine, controls, "photoHint", {{0.5f, 0}, {0.5f, 0}, {0, kEdge}, {1000, 80}});
    portrait(hint, {{0.5f, 0}, {0.5f, 0}, {0, kEdge}, {840, 130}});  // on two lines
    // Otherwise the hint's image would catch the taps that land on it, and they are meant to take
    // the photo.
    hint.getComponent<Image>()->raycastTarget = false;
    Text& hintText =
        label(engine, hint, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 80}},
              "Tap to take a photo, drag to turn, wheel to zoom", 36, TextAlignment::MiddleCenter);
    // Ties the text to the hint's own size instead of the fixed 980 by 80, so it follows when
    // portrait makes the hint 840 by 130.
    hintText.gameObject().getComponent<RectTransform>()->stretch(10);

    GameObject& message =
        panel(engine, view, "photoMessage", {{0.5f, 1}, {0.5f, 1}, {0, -kEdge}, {1300, 90}});
    message.getComponent<Image>()->raycastTarget = false;
    Text& text = label(engine, message, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 90}}, "", 34,
                       TextAlignment::MiddleCenter);
    message.setActive(false);

    photo.controls = controls;
    photo.messagePanel = message;
    photo.message = &text;
}

}  // namespace

void buildReplayPart(Engine& engine, PlaySceneObjects& objects) {
    GameObject* canvas = objects.canvas.get();
    GameObject* play = objects.playInterface.get();
    // Checked before anything is made, so a failed call leaves no half-built replay in the scene.
    if (!canvas || !play || !objects.mainCamera) {
        engine.log().error("The replay needs the canvas, the play interface and the main camera");
        return;
    }
    // Made without a parent, apart from the views, so switching those off below does not switch
    // off the components.
    GameObject& root = engine.createObject("Replay");
    ReplayRecorder& recorder = root.addComponent<ReplayRecorder>();
    ReplayPlayer& player = root.addComponent<ReplayPlayer>();
    PhotoMode& photo = root.addComponent<PhotoMode>();
    SlowMotion& slow = root.addComponent<SlowMotion>();
    FreeOrbitCamera& orbit = root.addComponent<FreeOrbitCamera>();
    orbit.camera = objects.mainCamera;

    // Beside the menu button, top left.
    Button& replayButton =
        captionButton(engine, *play, "openReplay", "Replay", {{0, 1}, {0, 1}, {190, -20}, {210, 150}});
    onClick(replayButton, &player, &ReplayPlayer::openReplay);
    Button& slowButton =
        captionButton(engine, *play, "cycleSlowMotion", "1x", {{0, 1}, {0, 1}, {420, -20}, {150, 150}});
    replayButton.gameObject().getComponent<RectTransform>()->followsHand = true;
    slowButton.gameObject().getComponent<RectTransform>()->followsHand = true;
    onClick(slowButton, &slow, &SlowMotion::cycleSlowMotion);
    // Slow motion gets the text of its own button, which starts as "1x".
    slow.caption = captionOf(slowButton);

    GameObject& replayView = engine.createObject("ReplayInterface", canvas);
    replayView.addComponent<RectTransform>().stretch();
    buildReplayView(engine, replayView, player, photo, orbit);
    replayView.setActive(false);

    // Made without a parent, so it is not a child of the shared canvas and does not vanish when
    // that is hidden.
    GameObject& photoCanvas = engine.createObject("PhotoCanvas");
    photoCanvas.addComponent<Canvas>();
    buildPhotoView(engine, photoCanvas, photo);
    photoCanvas.setActive(false);

    // Joined last, since both views exist only now. Photo mode receives the shared canvas as
    // interfaceRoot and its own as photoInterface. The pause menu's button after this is optional:
    // when the menu, the child or its Button is absent, the binding is skipped without an error.
    player.recorder = &recorder;
    player.orbit = &orbit;
    player.playInterface = objects.playInterface;
    player.replayInterface = replayView;
    photo.orbit = &orbit;
    photo.interfaceRoot = objects.canvas;
    photo.photoInterface = photoCanvas;

    // The pause menu's photo button.
    if (GameObject* menu = objects.menuInterface.get())
        if (GameObject* b = menu->findChild("MenuPanel/openPhotoMode"))
            if (auto* button = b->getComponent<Button>()) onClick(*button, &photo, &PhotoMode::openPhotoMode);
}

}  // namespace rubble
