/*
 * Serves a fixed map of names to texts over HTTP. The constructor trims the texts and registers
 * the route before the thread is started, and from then on the handler just looks names up.
 */
#include "server/lib/ConfigServer.h"

#include <httplib.h>

namespace devserver {

ConfigServer::ConfigServer(std::map<std::string, std::string> texts, const ConnectionLimits& limits)
    : m_texts(std::move(texts)), m_thread(limits) {
    for (auto& [name, text] : m_texts) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    }
    // The pattern takes a single path segment, so a path with a second slash does not reach this
    // handler.
    m_thread.Http().Get(R"(/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        auto it = m_texts.find(req.matches[1].str());
        if (it == m_texts.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(it->second, "text/plain; charset=utf-8");
    });
}

ConfigServer::~ConfigServer() {
    Stop();
}

bool ConfigServer::Start(const std::string& host, int port, std::string& error) {
    return m_thread.Start(host, port, error);
}

void ConfigServer::Stop() {
    m_thread.Stop();
}

}  // namespace devserver
