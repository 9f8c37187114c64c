#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace kalv::test
{

// A real HTTPS server on 127.0.0.1 for tests: Python's http.server wrapped in TLS,
// on a port the system picks, serving the folder root(). Its certificate is signed
// by a throw-away CA made with openssl for this server alone (caFile()). The server
// ends itself when this object goes, when the test program dies (its input closes)
// or after `lifetimeSeconds`, whichever comes first.
class HttpsServer
{
public:
    struct Options {
        // Names the certificate is made out for (openssl subjectAltName syntax).
        std::string certificateNames = "IP:127.0.0.1,DNS:localhost";
        int lifetimeSeconds = 600;
    };

    HttpsServer();
    explicit HttpsServer(const Options& options);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool running() const { return m_port > 0; }
    std::string error() const { return m_error; }

    // "https://127.0.0.1:PORT", without a slash at the end.
    std::string address() const;
    int port() const { return m_port; }
    // The CA that signed the server's certificate, and one that did not.
    std::string caFile() const;
    std::string otherCaFile() const;

    // The served folder, ending in "/".
    std::string root() const;
    // Writes a file under root(), making its folders.
    bool put(const std::string& relativePath, const std::string& bytes) const;
    bool remove(const std::string& relativePath) const;

    // Answers `path` (e.g. "/Update/Update.txt") with `status` and a body of `length`
    // bytes ("x"), and a Location header when given, instead of serving the file.
    void answer(const std::string& path, int status, size_t length, const std::string& location = {});
    // Keeps every new connection waiting `seconds`, silent, before the TLS handshake: a server
    // that accepts and then says nothing for a while.
    void delayHandshake(int seconds);
    // Both of the above.
    void clearAnswers();

    // Paths requested so far, in order.
    std::vector<std::string> requests() const;
    void clearRequests() const;

private:
    bool makeCertificates(const Options& options);
    bool runOpenssl(const QStringList& arguments);
    void writeAnswers() const;

    QTemporaryDir m_scratch;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    std::string m_error;
    std::vector<std::string> m_answers; // JSON members, one per path
    int m_handshakeDelay = 0;
};

} // namespace kalv::test
