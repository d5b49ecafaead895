// Proxies as users configure them: the choice from the environment, HTTPS through a tunnel a
// proxy written here opens with CONNECT (logging it and relaying the bytes), plain HTTP
// forwarded with the whole URL, a refusing proxy saying so, and the version probe going the
// same way as the tips client.

#include "LoopbackPeer.h"
#include "TestCertificates.h"
#include "platform/Internet.h"
#include "service/HttpClient.h"
#include "service/HttpErrors.h"
#include "service/HttpProxy.h"
#include "service/VersionProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Peer = LoopbackPeer;

// A proxy on loopback. It logs the head of every request it reads and then, by its mode,
// opens the tunnel and relays, refuses, or answers a forwarded request itself.
class TestProxy {
public:
    enum class Mode { Relay, Refuse, Answer, AskCredentials };

    explicit TestProxy(Mode mode) : m_mode(mode) {
        m_listener.Listen("127.0.0.1", 0);
        m_acceptor = std::thread([this] {
            while (!m_stopping) {
                TcpSocket socket = m_listener.Accept(20);
                if (!socket.IsOpen()) continue;
                ++m_connections;
                std::lock_guard lock(m_mutex);
                m_threads.emplace_back(
                    [this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
            }
        });
    }
    ~TestProxy() {
        m_stopping = true;
        m_acceptor.join();
        for (std::thread& thread : m_threads) thread.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_listener.Port()); }
    int Port() const { return m_listener.Port(); }
    int Connections() const { return m_connections; }
    std::vector<std::string> Log() const {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

private:
    // Reads up to the empty line; false when the client left first.
    bool ReadHead(TcpSocket& socket, std::string& head) {
        char byte;
        while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) {
            if (m_stopping) return false;
            long got = socket.Receive(&byte, 1, 20);
            if (got == kSocketTimeout) continue;
            if (got <= 0) return false;
            head += byte;
        }
        return true;
    }

    void Serve(TcpSocket client) {
        std::string head;
        if (!ReadHead(client, head)) return;
        {
            std::lock_guard lock(m_mutex);
            m_log.push_back(head);
        }
        if (m_mode == Mode::Refuse) {
            const std::string answer =
                "HTTP/1.1 403 Forbidden\r\nContent-Length: 6\r\nConnection: close\r\n\r\nno way";
            client.SendAll(answer.data(), answer.size(), 2000);
            return;
        }
        if (m_mode == Mode::AskCredentials) {
            const std::string answer =
                Peer::Answer("407 Proxy Authentication Required",
                             {"Proxy-Authenticate: Basic realm=\"corp\""}, "who are you");
            client.SendAll(answer.data(), answer.size(), 2000);
            return;
        }
        if (m_mode == Mode::Answer) {
            const std::string answer = Peer::Answer("200 OK", {"Connection: close"}, "via proxy");
            client.SendAll(answer.data(), answer.size(), 2000);
            return;
        }
        // "CONNECT host:port HTTP/1.1": only loopback servers are reached in a test.
        const std::size_t colon = head.rfind(':', head.find(" HTTP/"));
        const int port = std::atoi(head.c_str() + colon + 1);
        TcpSocket server;
        if (!server.Connect("127.0.0.1", port, 2000)) return;
        const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
        client.SendAll(established.data(), established.size(), 2000);
        std::thread back([&] { Pipe(server, client); });
        Pipe(client, server);
        back.join();
    }

    // Copies one direction until its end, then ends the other side's sending.
    void Pipe(TcpSocket& from, TcpSocket& to) {
        char buffer[16384];
        while (!m_stopping) {
            long got = from.Receive(buffer, sizeof buffer, 20);
            if (got == kSocketTimeout) continue;
            if (got <= 0 || !to.SendAll(buffer, static_cast<std::size_t>(got), 2000)) break;
        }
        to.ShutdownWrite();
    }

    Mode m_mode;
    TcpListener m_listener;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

class Proxy : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        certificates = MakeTestCertificates(why);
        ASSERT_NE(certificates, nullptr) << why;
        identity = std::make_unique<TTlsServerCredentials>();
        ASSERT_TRUE(identity->Load(certificates->goodCert, certificates->key, why)) << why;
        trust = std::make_unique<ScopedEnvironment>("SSL_CERT_FILE", certificates->caFile.c_str());
        client.SetTimeoutMs(5000);
    }
    void Set(const char* name, const std::string& value) {
        settings.push_back(std::make_unique<ScopedEnvironment>(name, value.c_str()));
    }

    NoProxyEnvironment noProxy;
    const TestCertificates* certificates = nullptr;
    std::unique_ptr<TTlsServerCredentials> identity;
    std::unique_ptr<ScopedEnvironment> trust;
    std::vector<std::unique_ptr<ScopedEnvironment>> settings;
    THttpClient client{nullptr};
};

TEST_F(Proxy, HttpsGoesThroughATunnelAndIsStillCheckedAgainstTheServer) {
    Peer server(Peer::Answers({Peer::Answer("200 OK", {}, "one"), Peer::Answer("200 OK", {}, "two"),
                               Peer::Answer("200 OK", {}, "3.3")}),
                identity.get());
    TestProxy proxy(TestProxy::Mode::Relay);
    Set("https_proxy", proxy.Address());
    const std::string authority = "localhost:" + std::to_string(server.Port());
    EXPECT_EQ(client.HttpGetText(server.Url("localhost", "/login/brelvan.php?a")), "one");
    EXPECT_EQ(client.HttpGetText(server.Url("localhost", "/login/brelvan.php?a")), "two");
    ASSERT_EQ(proxy.Log().size(), 1u); // one tunnel, kept alive for the second request
    EXPECT_EQ(proxy.Log()[0],
              "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
    // Inside the tunnel the server reads the request as it always does.
    EXPECT_EQ(server.Requests().at(0).rfind("GET /login/brelvan.php?a HTTP/1.1\r\n", 0), 0u);
    // The probe takes the same way, and reads the server's status, not the proxy's.
    EXPECT_TRUE(CheckUrlAvailable(server.Url("localhost", "/refresh/brelvan3.3.txt"), 5000));
    EXPECT_EQ(server.Requests().size(), 3u);
    ASSERT_EQ(proxy.Log().size(), 2u);
    EXPECT_EQ(proxy.Log()[1].rfind("CONNECT " + authority + " HTTP/1.1\r\n", 0), 0u);
}

TEST_F(Proxy, ATunnelToAnUntrustedServerIsRefusedAsADirectConnectionIs) {
    auto stranger = std::make_unique<TTlsServerCredentials>();
    std::string error;
    ASSERT_TRUE(stranger->Load(certificates->strangerCert, certificates->key, error)) << error;
    Peer server(Peer::Answers({Peer::Answer("200 OK", {}, "secret")}), stranger.get());
    TestProxy proxy(TestProxy::Mode::Relay);
    Set("HTTPS_PROXY", proxy.Address());
    EXPECT_THROW(client.HttpGetText(server.Url("localhost", "/")), EHttpCertificateError);
    EXPECT_EQ(proxy.Log().size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Proxy, ARefusingProxySaysSo) {
    Peer server(Peer::Answers({Peer::Answer("200 OK", {}, "secret")}), identity.get());
    TestProxy proxy(TestProxy::Mode::Refuse);
    Set("https_proxy", proxy.Address());
    const std::string authority = "localhost:" + std::to_string(server.Port());
    try {
        client.HttpGetText(server.Url("localhost", "/"));
        ADD_FAILURE() << "went past a refusing proxy";
    } catch (const EHttpProxyRefused& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The proxy refused the connection to " + authority + ": 403 Forbidden");
        EXPECT_EQ(e.StatusCode(), 403);
    }
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(server.ConnectionCount(), 0);
    // The probe, refused the same way, reaches nothing either: the proxy's status is not the
    // marker's, so the refusal does not read as "update the program".
    const TVersionProbeResult probe =
        ProbeVersion(server.Url("localhost", "/refresh/brelvan3.3.txt"), 5000);
    EXPECT_EQ(probe.Answer, TVersionProbeAnswer::Unreachable);
    EXPECT_NE(probe.Reason.find("403"), std::string::npos) << probe.Reason;
    EXPECT_EQ(proxy.Log().size(), 2u);
}

TEST_F(Proxy, PlainHttpIsForwardedWithTheWholeUrlAndCredentials) {
    TestProxy proxy(TestProxy::Mode::Answer);
    Set("http_proxy", "http://user:p%40ss@127.0.0.1:" + std::to_string(proxy.Port()) + "/");
    EXPECT_EQ(client.HttpGetText("http://tips.invalid:8080/login/brelvan.php?login=a&pass=b"),
              "via proxy");
    ASSERT_EQ(proxy.Log().size(), 1u);
    EXPECT_EQ(proxy.Log()[0], "GET http://tips.invalid:8080/login/brelvan.php?login=a&pass=b "
                              "HTTP/1.1\r\n"
                              "Content-Type: text/html\r\n"
                              "Host: tips.invalid:8080\r\n"
                              "Accept: text/html, */*\r\n"
                              "User-Agent: Mozilla/3.0 (compatible; Brelvan Library)\r\n"
                              "Proxy-Authorization: Basic dXNlcjpwQHNz\r\n"
                              "\r\n");
    // The probe asks the same proxy for the same host.
    EXPECT_TRUE(CheckUrlAvailable("http://tips.invalid:8080/refresh/brelvan3.3.txt", 5000));
    ASSERT_EQ(proxy.Log().size(), 2u);
    EXPECT_EQ(proxy.Log()[1].rfind("GET http://tips.invalid:8080/refresh/brelvan3.3.txt ", 0), 0u);
}

TEST_F(Proxy, AForwardingProxyThatWantsCredentialsIsNotTakenForTheService) {
    TestProxy proxy(TestProxy::Mode::AskCredentials);
    Set("http_proxy", proxy.Address());
    AnsiString answer;
    try {
        client.HttpGetText("http://tips.invalid/login/brelvan.php?login=a&pass=b", answer);
        ADD_FAILURE() << "a proxy's 407 read as the service's answer";
    } catch (const EHttpProxyRefused& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The proxy refused the request to tips.invalid: 407 Proxy Authentication "
                  "Required");
    }
    EXPECT_EQ(answer, "");
}

TEST_F(Proxy, NoProxySendsTheRequestPastIt) {
    Peer server(
        Peer::Answers({Peer::Answer("200 OK", {}, "direct"), Peer::Answer("200 OK", {}, "3.3")}));
    TestProxy proxy(TestProxy::Mode::Refuse);
    Set("http_proxy", proxy.Address());
    Set("no_proxy", "example.com, 127.0.0.0/8");
    EXPECT_EQ(client.HttpGetText(server.Url("/x")), "direct");
    EXPECT_TRUE(CheckUrlAvailable(server.Url("/refresh/brelvan3.3.txt"), 5000));
    EXPECT_EQ(proxy.Connections(), 0);
}

TEST_F(Proxy, OnlyHttpProxiesAreUsedAndTheRefusalIsClear) {
    Set("https_proxy", "socks5://127.0.0.1:1080");
    try {
        client.HttpGetText("https://localhost:1/");
        ADD_FAILURE() << "a SOCKS proxy was taken for an HTTP one";
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("only http:// proxies"), std::string::npos)
            << e.what();
    }
}

// Which proxy applies, as the transfer library reads the variables.
TEST(ProxyChoice, FollowsTheVariablesAsCurlReadsThem) {
    NoProxyEnvironment clean;
    EXPECT_EQ(InternetProxyFor("http", "tips.example"), "");
    {
        // The upper-case HTTP_PROXY is never read; HTTPS_PROXY and ALL_PROXY are.
        ScopedEnvironment upper("HTTP_PROXY", "http://upper:1");
        EXPECT_EQ(InternetProxyFor("http", "tips.example"), "");
        ScopedEnvironment all("ALL_PROXY", "http://all:3");
        EXPECT_EQ(InternetProxyFor("http", "tips.example"), "http://all:3");
        ScopedEnvironment https("HTTPS_PROXY", "http://secure:2");
        EXPECT_EQ(InternetProxyFor("https", "tips.example"), "http://secure:2");
        ScopedEnvironment lower("https_proxy", "lower:4");
        EXPECT_EQ(InternetProxyFor("HTTPS", "tips.example"), "lower:4");
        ScopedEnvironment http("http_proxy", " http://plain:5 ");
        EXPECT_EQ(InternetProxyFor("http", "tips.example"), "http://plain:5");
    }
    ScopedEnvironment http("http_proxy", "http://p:1");
    struct Case {
        const char* noProxy;
        const char* host;
        bool direct;
    } cases[] = {
        {"*", "anything.example", true},
        {"example.com", "example.com", true},
        {"example.com", "tips.example.com", true},
        {".example.com", "tips.EXAMPLE.com", true},
        {"example.com", "badexample.com", false},
        {"tips.example.com", "example.com", false},
        {" a.test , example.com ", "x.example.com.", true},
        {"10.0.0.0/8", "10.1.2.3", true},
        {"10.0.0.0/8", "11.1.2.3", false},
        {"127.0.0.1", "127.0.0.1", true},
        {"::1", "[::1]", true},
        {"2001:db8::/32", "[2001:db8::7]", true},
        {"2001:db8::/32", "[2001:db9::7]", false},
        {"", "tips.example", false},
    };
    for (const Case& c : cases) {
        ScopedEnvironment noProxy("no_proxy", c.noProxy);
        EXPECT_EQ(InternetProxyFor("http", c.host).empty(), c.direct)
            << c.noProxy << " / " << c.host;
    }
    ScopedEnvironment upperNoProxy("NO_PROXY", "tips.example");
    EXPECT_EQ(InternetProxyFor("http", "tips.example"), "");
}

TEST(ProxyChoice, ReadsProxyAddressesAsWritten) {
    THttpProxy proxy;
    AnsiString error;
    ASSERT_TRUE(ParseProxyAddress("proxy.corp", proxy, error)) << error;
    EXPECT_EQ(proxy.host, "proxy.corp");
    EXPECT_EQ(proxy.port, 1080);
    EXPECT_EQ(proxy.authorization, "");
    ASSERT_TRUE(ParseProxyAddress("HTTP://u%3Ax:pw@[::1]:3128/", proxy, error)) << error;
    EXPECT_EQ(proxy.host, "[::1]");
    EXPECT_EQ(proxy.port, 3128);
    EXPECT_EQ(proxy.authorization, "Basic dTp4OnB3"); // "u:x:pw"
    for (const char* bad : {"https://proxy:443", "socks5h://p:1", "p:", "p:0", "p:99999", "p:8o",
                            "", "http://", "[::1", "p/x:1"}) {
        EXPECT_FALSE(ParseProxyAddress(bad, proxy, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
