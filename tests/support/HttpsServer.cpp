/*
 * Runs a local HTTPS test server as a python3 child process in a scratch directory. It first uses
 * openssl to make two throwaway CAs and a server certificate signed by the first. Tests steer the
 * server only through files in that directory: content put under site/, per-path canned answers
 * and a handshake delay rewritten into answers.json on each change, and request paths read back
 * from requests.log. The constructor learns the port from the server's first stdout line. On any
 * failure it returns early with m_error set and no port read.
 */
#include "HttpsServer.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <sstream>

namespace kalv::test
{

namespace
{

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

HttpsServer::HttpsServer()
    : HttpsServer(Options())
{
}

HttpsServer::HttpsServer(const Options& options)
{
    const QString dir = m_scratch.path() + "/";
    QDir().mkpath(dir + "site");
    // The server is started with server.pem and server.key, so they must exist first; runOpenssl
    // has already filled m_error on failure.
    if (!makeCertificates(options))
        return;
    // answers.json and an empty requests.log are both in place before launch.
    writeAnswers();
    writeFile((dir + "requests.log").toStdString(), "");

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start("python3",
        { QString::fromStdString(sourceDir() + "/tests/support/HttpsServer.py"), dir + "site", dir + "server.pem",
            dir + "server.key", dir + "answers.json", dir + "requests.log", QString::number(options.lifetimeSeconds) });
    if (!m_process->waitForStarted(10000)) {
        m_error = "python3 did not start";
        return;
    }
    QByteArray output;
    // Output accumulates across reads until it holds a newline, or until 10 s pass with no new
    // data.
    while (!output.contains('\n') && m_process->waitForReadyRead(10000))
        output += m_process->readAllStandardOutput();
    if (!output.startsWith("PORT ")) {
        m_error = "server did not report its port: " + m_process->readAllStandardError().toStdString();
        return;
    }
    // For "PORT 8443\n", mid(5) leaves "8443\n", which trimmed() and toInt() turn into 8443.
    m_port = output.mid(5).trimmed().toInt();
}

HttpsServer::~HttpsServer()
{
    if (!m_process)
        return;
    // The server's stdin is closed and it gets up to 3 s to finish; only if it is still running is
    // it killed.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

bool HttpsServer::runOpenssl(const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_scratch.path());
    openssl.start("openssl", arguments);
    // A timeout, a crash or a nonzero exit all count as failure, and openssl's stderr is kept in
    // m_error.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        m_error = "openssl failed: " + openssl.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

bool HttpsServer::makeCertificates(const Options& options)
{
    const QString dir = m_scratch.path() + "/";
    // server.ext is applied when the CSR is signed below: it sets the subjectAltName from options
    // and marks the certificate as a non-CA server-auth key.
    writeFile((dir + "server.ext").toStdString(),
        "subjectAltName=" + options.certificateNames
            + "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
    const QStringList ecKey = { "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes" };
    auto makeCa = [&](const QString& name, const QString& subject) {
        return runOpenssl(QStringList { "req", "-x509" } + ecKey
            + QStringList { "-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj", subject, "-addext",
                "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign" });
    };
    // The && chain stops at the first failure. The "ca" CA must exist before the signing step,
    // which reads ca.pem and ca.key. The "other" CA signs nothing, so trusting only other.pem
    // cannot verify server.pem.
    return makeCa("ca", "/CN=Kalvoran test CA") && makeCa("other", "/CN=Kalvoran other CA")
        && runOpenssl(QStringList { "req" } + ecKey
            + QStringList { "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1" })
        && runOpenssl({ "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "server.pem", "-days", "2", "-extfile", "server.ext" });
}

std::string HttpsServer::address() const
{
    return "https://127.0.0.1:" + std::to_string(m_port);
}

std::string HttpsServer::caFile() const
{
    return m_scratch.path().toStdString() + "/ca.pem";
}

std::string HttpsServer::otherCaFile() const
{
    return m_scratch.path().toStdString() + "/other.pem";
}

std::string HttpsServer::root() const
{
    return m_scratch.path().toStdString() + "/site/";
}

bool HttpsServer::put(const std::string& relativePath, const std::string& bytes) const
{
    // relativePath is appended to root() unchecked, and its parent directories are created before
    // writing.
    const std::string full = root() + relativePath;
    QDir().mkpath(QFileInfo(QString::fromStdString(full)).absolutePath());
    return writeFile(full, bytes);
}

bool HttpsServer::remove(const std::string& relativePath) const
{
    return QFile::remove(QString::fromStdString(root() + relativePath));
}

void HttpsServer::answer(const std::string& path, int status, size_t length, const std::string& location)
{
    std::ostringstream member;
    // Each call appends one JSON member and rewrites answers.json at once.
    member << jsonString(path) << ": {\"status\": " << status << ", \"length\": " << length
           << ", \"location\": " << jsonString(location) << "}";
    m_answers.push_back(member.str());
    writeAnswers();
}

void HttpsServer::delayHandshake(int seconds)
{
    m_handshakeDelay = seconds;
    writeAnswers();
}

void HttpsServer::clearAnswers()
{
    m_answers.clear();
    m_handshakeDelay = 0;
    writeAnswers();
}

void HttpsServer::writeAnswers() const
{
    // With a delay of 2 and one answer, this gives {"handshake_delay": 2, "/a": {...}}.
    std::string json = "{\"handshake_delay\": " + std::to_string(m_handshakeDelay);
    for (const std::string& member : m_answers)
        json += ", " + member;
    json += "}";
    // Later entries for the same path win, as JSON objects keep the last duplicate.
    writeFile(m_scratch.path().toStdString() + "/answers.json", json);
}

std::vector<std::string> HttpsServer::requests() const
{
    std::vector<std::string> paths;
    // Each line of the log is taken as one request path.
    std::istringstream log(readFile(m_scratch.path().toStdString() + "/requests.log"));
    for (std::string line; std::getline(log, line);)
        paths.push_back(line);
    return paths;
}

void HttpsServer::clearRequests() const
{
    writeFile(m_scratch.path().toStdString() + "/requests.log", "");
}

} // namespace kalv::test
