/*
 * Keeps the current application object, the GL context attributes and the URL handler in
 * process-wide variables. A URL goes to the handler set last; with none set, opening it logs a
 * warning and returns false.
 */
#include "vel/Application.hpp"

#include "vel/Log.hpp"

namespace vel {
namespace {

Application* g_application = nullptr;
GLContextAttrs g_glAttrs;
std::function<bool(const std::string&)> g_urlHandler;

}  // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // A newer instance may hold the slot by now, and destroying an older one must not clear it.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_glAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return g_glAttrs;
}

bool Application::openURL(const std::string& url) {
    if (!g_urlHandler) {
        logf(LogLevel::Warn, kEngineTag, "openURL: no URL handler for '%s'", url.c_str());
        return false;
    }
    // Calls a copy, so a handler that replaces itself through setUrlHandler is not destroyed while
    // it runs.
    auto handler = g_urlHandler;
    return handler(url);
}

void Application::setUrlHandler(std::function<bool(const std::string&)> handler) {
    g_urlHandler = std::move(handler);
}

}  // namespace vel
