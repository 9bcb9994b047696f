#pragma once
// Certificates for the loopback TLS tests, made once per test program with scripts/server-cert: the game's
// test authority, and a second, unrelated one whose certificates must be refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rubble::testing_support {

class TestCerts {
  public:
    std::filesystem::path ca() const { return dir_ / "ca.pem"; }
    std::filesystem::path cert() const { return dir_ / "server.pem"; }
    std::filesystem::path key() const { return dir_ / "server.key"; }

    static const TestCerts& main() {
        static TestCerts certs("main");
        return certs;
    }
    static const TestCerts& other() {
        static TestCerts certs("other");
        return certs;
    }

    ~TestCerts() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    explicit TestCerts(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("rubble-certs-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        const std::string command =
            std::string(RUBBLE_SOURCE_DIR "/scripts/server-cert '") + dir_.string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "scripts/server-cert failed";
    }
    std::filesystem::path dir_;
};

}  // namespace rubble::testing_support
