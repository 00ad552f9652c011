/*
 * Sets up the scene in steps that can each stop it, then draws one frame per drawFrame call.
 * Within a frame, input changes the choices first, then the renderer is settled, the view's
 * squares are made and drawn, and the cross and texts go over them. Renderers other than the
 * fixed-function one are made once and kept in madeRenderers, while `renderer` points at the one
 * in use. An ES context gets its shader renderer in the constructor and skips the fixed-pipeline
 * calls.
 */
#include "scene/scene.h"

#include "platform/cursor.h"
#include "platform/message_box.h"
#include "scene/extension_probe.h"
#include "scene/input_phase.h"
#include "scene/lighting.h"
#include "scene/output/screenshot.h"
#include "scene/render/shader_renderer.h"
#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <new>
#include <string>

std::unique_ptr<Scene> Scene::create(const SceneSetup& setup) {
    // The constructor cannot return a failure, so it leaves `complete` false where a step fails;
    // the part-built scene is then destroyed here.
    std::unique_ptr<Scene> scene(new (std::nothrow) Scene(setup));
    if (!scene || !scene->complete) {
        return nullptr;
    }
    return scene;
}

Scene::Scene(const SceneSetup& setup) : capabilities(setup.esContext), owner(setup.window) {
    if (!capabilities.multitexture()) {
        reportNotSupported(setup.window);
        return;
    }
    if (!textureList.loadCatalogue(setup.window)) {
        return;
    }
    font = BitmapFont::load(fontFile, setup.esContext);
    if (!font) {
        return;
    }
    if (setup.esContext) {
        // The one renderer such a context has, made before the first frame.
        std::unique_ptr<Renderer>& shaders = madeRenderers[static_cast<int>(RendererKind::shaders)];
        // Stored in the shaders' place so that rendererOf finds it made and does not make another
        // with fixedFunction as its fallback.
        shaders = ShaderRenderer::createForEs(textureList);
        if (!shaders) {
            return;
        }
        renderer = shaders.get();
    }
    // Set before the pictures are added: ones that cannot be made do not stop the scene.
    complete = true;
    initRenderState(setup);
    if (setup.pictures) {
        addPictures(*setup.pictures, false);
        showPicturesInSlots(setup.pictureSlots);
    }
}

Scene::~Scene() {
    font.reset();
    // Here, before the inspector's panel copy, not after it in the list's
    // destructor.
    textureList.release();
    setCursorVisible(true);
}

bool Scene::addPictures(const std::vector<AddedPicture>& pictures, bool intoSelectedSlot) {
    const TextureList::Addition addition = textureList.addPictures(pictures);
    // Without a first row the selected slot keeps its texture. The total is taken again either
    // way, so that choose accepts the new rows.
    if (intoSelectedSlot && addition.firstRow) {
        slotTexture[selectedSlot] = *addition.firstRow;
    }
    textureTotal = textureList.size();
    return addition.allMade;
}

bool Scene::showView(View shown, LastingChoices& lasting) {
    const ViewRow& row = viewRow(shown);
    if (row.needsCombiner && !capabilities.combiner()) {
        return false;
    }
    // A lasting view covers the other until it is reset, so choosing a view that does not last
    // while one is set changes just what will appear beneath it.
    if (row.lasts) {
        lasting.lastingView = shown;
    } else {
        viewBeneath = shown;
    }
    return true;
}

void Scene::toggleCombineView(LastingChoices& lasting, Language language) {
    // Any lasting view is closed here, whichever it is, and the view beneath comes back.
    if (lasting.lastingView) {
        lasting.lastingView.reset();
        return;
    }
    if (showView(View::combine, lasting)) {
        return;
    }
    const Translations notSupported = {"the texture combiner is not supported: no %s",
                                       "kombinator textur nie je podporovany: chyba %s"};
    notice.show(notSupported[language], capabilities.missingCombiner());
}

Renderer* Scene::rendererOf(RendererKind kind, const char*& missing) {
    const RendererRow& row = rendererRow(kind);
    if (row.driverHas && !row.driverHas(capabilities)) {
        missing = row.requirement;
        return nullptr;
    }
    if (!row.make) {
        return &fixedFunction;
    }
    std::unique_ptr<Renderer>& made = madeRenderers[static_cast<int>(kind)];
    // A failed make leaves this pointer null, so the next request tries again.
    if (made) {
        return made.get();
    }
    made = row.make(textureList, fixedFunction);
    if (!made) {
        missing = row.entryPoints;
    }
    return made.get();
}

const char* Scene::chooseRenderer(RendererKind kind, LastingChoices& lasting) {
    const char* missing = nullptr;
    // The choice changes only once the renderer is in hand, so after a failure the old choice
    // stands. A null return means success.
    if (rendererOf(kind, missing)) {
        lasting.renderer = kind;
    }
    return missing;
}

void Scene::toggleRenderer(LastingChoices& lasting, Language language) {
    const RendererKind next = nextRenderer(lasting.renderer);
    if (const char* missing = chooseRenderer(next, lasting)) {
        notice.show(rendererRow(next).unsupported[language], missing);
    }
}

void Scene::takeFrameRenderer(LastingChoices& lasting, Language language) {
    const char* missing = nullptr;
    renderer = rendererOf(lasting.renderer, missing);
    if (!renderer) {
        notice.show(rendererRow(lasting.renderer).unsupported[language], missing);
        // The first renderer this driver has draws; fixed function, which the
        // scene always holds, where none has.
        renderer = &fixedFunction;
        // The choice itself is replaced, so once a row below proves usable the next frame asks for
        // that one and raises no further notice.
        lasting.renderer = RendererKind::fixedFunction;
        for (const RendererRow& row : rendererTable) {
            const char* alsoMissing = nullptr;
            if (Renderer* usable = rendererOf(row.kind, alsoMissing)) {
                renderer = usable;
                lasting.renderer = row.kind;
                break;
            }
        }
    }
    // The text, its boxes and the cross are drawn the way the squares are,
    // chosen again where the choice changed.
    if (textDrawnFor != lasting.renderer) {
        font->useProgram(lasting.renderer == RendererKind::shaders);
        textDrawnFor = lasting.renderer;
    }
}

std::optional<ShaderState> Scene::inspectedShaderState() const {
    const InspectorReadout& readout = inspector.readout();
    if (readout.square.kind == ViewSquare::Kind::none) {
        return std::nullopt;
    }
    return shaderStateOf(readout.value, textureList);
}

void Scene::choose(const Choices& choices) {
    for (int slot = 0; slot < 2; ++slot) {
        // A row past the end leaves the slot as it is: with 10 textures, row 9 is taken and row 10
        // refused.
        if (choices.slotTexture[slot] < textureTotal) {
            slotTexture[slot] = choices.slotTexture[slot];
        }
    }
    slotRed[0] = choices.slotColour.red;
    slotGreen[0] = choices.slotColour.green;
    slotBlue[0] = choices.slotColour.blue;
    slotAlpha[0] = choices.slotColour.alpha;
    lightingOn = choices.lighting;
    texturesSwapped = choices.texturesSwapped;
    helpShown = choices.helpShown;
}

void Scene::showPicturesInSlots(int count) {
    for (int slot = 0; slot < count && slot < 2 && slot < textureList.picturesMade(); ++slot) {
        // Added pictures follow the catalogue's rows, so slot 0 takes row textureCount and slot 1
        // the one after. With a count of 2 and one picture made, slot 1 is left alone.
        slotTexture[slot] = static_cast<std::uint32_t>(textureCount + slot);
    }
}

void Scene::reportNotSupported(HWND owner) {
    setCursorVisible(true);
    const std::string list = driverExtensionList();
    showMessageBox(owner, "Layerfold nie je podporovany !", "Chyba", MB_OK | MB_ICONERROR);
    showMessageBox(owner, list.c_str(), "supported GL extensions", MB_OK | MB_ICONINFORMATION);
}

void Scene::initRenderState(const SceneSetup& setup) {
    std::int32_t width = setup.screenWidth;
    std::int32_t height = setup.screenHeight;
    if (!setup.fullscreen) {
        // GetClientRect gives left and top as 0, so right and bottom are the width and height
        // inside the window's frame.
        RECT client{};
        GetClientRect(setup.window, &client);
        width = client.right;
        height = client.bottom;
    }
    resize(width, height);
    if (setup.esContext) {
        initEsRenderState();
        return;
    }

    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Lets equal depth through, so a later drawing at the same depth replaces the earlier one;
    // GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    const ProgramLighting& lighting = programLighting;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, lighting.modelAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lighting.lightDiffuse);
    // GL transforms the position by the modelview matrix current at this call. resize has just
    // loaded the identity, so the light stays fixed relative to the eye; set after a translation,
    // it would move with it.
    glLightfv(GL_LIGHT0, GL_POSITION, lighting.lightPosition);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, lighting.materialAmbientAndDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, lighting.materialSpecular);
    glMaterialfv(GL_FRONT, GL_SHININESS, &lighting.materialShininess);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void Scene::initEsRenderState() {
    // The clear depth stays at its start value, 1; the programs hold the
    // projection, the lighting and the colours.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void Scene::resize(std::int32_t width, std::int32_t height) {
    viewportWidth = width;
    // A minimised window can report height 0; 1 is stored as well as given to glViewport, so the
    // two agree.
    viewportHeight = height == 0 ? 1 : height;
    glViewport(0, 0, width, height == 0 ? 1 : height);
    if (capabilities.esContext()) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    loadDrawingSpaceProjection();
    // Left as the current matrix mode, which the glLoadIdentity calls in drawFrame depend on.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::drawFrame(const FrameInput& input) {
    const bool fixedPipeline = !capabilities.esContext();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (fixedPipeline) {
        glLoadIdentity();
    }

    PointerInput pointer{{}, {}, viewportWidth, viewportHeight};
    if (input.pointer) {
        pointer.screen = *input.pointer;
        pointer.client = *input.pointer;
    } else {
        GetCursorPos(&pointer.screen);
        pointer.client = pointer.screen;
        ScreenToClient(owner, &pointer.client);
    }
    FrameEvents events;
    // Keys have to come with presses, which are read without a test. Without keys just the pointer
    // is followed and `events` stays as constructed.
    if (input.keys) {
        events = applyInput(*this, *input.keys, *input.presses, pointer, input.language, input.lasting);
    } else {
        followPointer(*this, pointer);
    }
    if (events.toggleCombineView) {
        toggleCombineView(input.lasting, input.language);
    }
    if (events.toggleRenderer) {
        toggleRenderer(input.lasting, input.language);
    }
    // Comes after the toggles, so a switch of renderer takes effect in this same frame, and before
    // `renderer` is used for the read-backs and the views.
    takeFrameRenderer(input.lasting, input.language);
    view = input.lasting.lastingView.value_or(viewBeneath);
    makeViewSquares(view, viewInputs(), viewSquares);

    if (input.lasting.inspectorShown) {
        InspectedState now = inspectedStateOf(*this, viewportWidth, viewportHeight);
        now.renderer = input.lasting.renderer;
        inspector.sample(now, viewSquares, *renderer, textureList, capabilities);
    }
    drawViews();
    if (input.lasting.inspectorShown) {
        // Read after the squares but before the cross and the text, which could otherwise cover
        // the pixel.
        inspector.readPixel();
    }

    // Text and the cross are drawn untinted on unit 0 in its plain mode.
    renderer->setPlainMode();
    if (fixedPipeline) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
    }
    drawCursorCross();
    if (fixedPipeline) {
        glEnable(GL_TEXTURE_2D);
    }

    // The rate of this frame scales the colour steps of the next.
    framesPerSecond =
        input.fixedFrameRate > 0.0f ? input.fixedFrameRate : static_cast<float>(1.0 / timer.elapsedSeconds());
    // Reset after the reading above, so the time counted runs from here in one frame to the
    // reading in the next: 0.02 seconds gives a rate of 50.
    timer.reset();
    // The panel is text too, drawn over the HUD's.
    font->beginText();
    hud.draw(*font, input.language, *this, viewRow(view), input.lasting.inspectorShown);
    if (const char* mark = rendererRow(input.lasting.renderer).hudMark) {
        hud.drawMark(*font, mark);
    }
    if (input.lasting.inspectorShown) {
        // The panel is given the HUD's texts of this frame, so hud.draw has to come first.
        inspector.drawPanel(input.language, static_cast<float>(cursorX), static_cast<float>(cursorY), hud.frameTexts(),
                            *font);
    }
    font->endText();
    if (events.copyCalls) {
        inspector.copyCalls(owner);
    }
    if (events.screenshot) {
        // Taken before the notice is drawn, so no notice shows in the picture, while one raised by
        // the saving can still appear in this frame.
        saveScreenshot(viewportWidth, viewportHeight, input.language, notice);
    }
    if (notice.pending()) {
        notice.draw(*font);
    }
}
