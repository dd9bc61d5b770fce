// The stand-in configuration server: answers GET "/<name>" with the plain text its settings give
// for that file name ("car_config.txt", "car_init.txt", "bubble_config2.txt"), without a
// trailing line break; any other name gets 404.
#pragma once

#include <map>
#include <string>

#include "server/lib/ServerThread.h"

namespace devserver {

class ConfigServer {
public:
    explicit ConfigServer(std::map<std::string, std::string> texts, const ConnectionLimits& limits = {});
    ~ConfigServer();

    bool Start(const std::string& host, int port, std::string& error);
    void Stop();
    int Port() const { return m_thread.Port(); }

private:
    std::map<std::string, std::string> m_texts;
    ServerThread m_thread;
};

}  // namespace devserver
