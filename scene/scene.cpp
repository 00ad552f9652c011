#include "scene/scene.h"

#include "images/texture_loader.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "scene/extension_probe.h"
#include "scene/input_phase.h"
#include "shell/settings.h"
#include "shell/window_procedure.h"
#include "text/bitmap_font.h"

#include <new>
#include <string>

std::int32_t sceneFailed = 0;

Scene::Scene() {
    probeExtensions();
    if (!arbSupported) {
        reportNotSupported();
        return;
    }
    for (int index = 0; index < textureCount; ++index) {
        if (!loadTextureFile(textureCatalogue[index], textures[index])) {
            sceneFailed = 1;
            return;
        }
    }
    font.reset(new (std::nothrow) BitmapFont("data/font.bmp", sceneFailed));
    // A font that cannot even be allocated fails the scene like one that failed.
    if (!font) {
        sceneFailed = 1;
    }
    if (!sceneFailed) {
        initRenderState();
    }
}

Scene::~Scene() {
    font.reset();
    for (GLuint& texture : textures) {
        glDeleteTextures(1, &texture);
    }
    setCursorVisible(true);
}

void Scene::reportNotSupported() {
    setCursorVisible(true);
    const std::string list = driverExtensionList();
    showMessageBox(windowHandle, "Layerfold nie je podporovany !", "Chyba", MB_OK | MB_ICONERROR);
    sceneFailed = 1;
    showMessageBox(windowHandle, list.c_str(), "supported GL extensions", MB_OK | MB_ICONINFORMATION);
}

void Scene::initRenderState() {
    std::int32_t width = screenWidth;
    std::int32_t height = screenHeight;
    if (!fullscreen) {
        RECT client{};
        GetClientRect(windowHandle, &client);
        width = client.right;
        height = client.bottom;
    }
    resize(width, height);

    const GLfloat ambientLight[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuseLight[] = {1.5f, 1.5f, 1.5f, 1.0f};
    const GLfloat lightDirection[] = {1.0f, 1.0f, 0.0f, 0.0f};
    const GLfloat materialColour[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat materialSpecular[] = {0.9f, 0.9f, 0.9f, 1.0f};
    const GLfloat materialShininess[] = {128.0f};
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuseLight);
    glLightfv(GL_LIGHT0, GL_POSITION, lightDirection);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, materialColour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);
    glMaterialfv(GL_FRONT, GL_SHININESS, materialShininess);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void Scene::resize(std::int32_t width, std::int32_t height) {
    glViewport(0, 0, width, height == 0 ? 1 : height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();

    POINT pointer{};
    GetCursorPos(&pointer);
    applyInput(*this, keys, pointer, screenHeight, englishText);

    drawViews();

    // Text and the cross are drawn untinted on unit 0 in its plain mode.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    drawCursorCross();
    glEnable(GL_TEXTURE_2D);

    drawText();
}
