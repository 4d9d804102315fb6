// The HTTP client against scripted servers on loopback: exact request bytes, event order,
// odd answers and failures.
#include "net/TNetHTTP.h"
#include "net/ENetHTTP.h"
#include "support/FakeTcpServer.h"
#include "support/NetGuard.h"
#include "support/TempWorkspace.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray Agent = "User-Agent: " + TNetHTTP::defaultUserAgent().toLatin1() + "\r\n";

// Every event of the client, in order, as text.
class EventLog {
public:
    explicit EventLog(TNetHTTP& http) {
        QObject::connect(&http, &TNetHTTP::connected, [this](int c, const QString& d) {
            add(QStringLiteral("connected %1 %2").arg(c).arg(d));
        });
        QObject::connect(&http, &TNetHTTP::header, [this](const QString& f, const QString& v) {
            add(QStringLiteral("header [%1] [%2]").arg(f, v));
        });
        QObject::connect(&http, &TNetHTTP::startTransfer, [this] { add(QStringLiteral("start")); });
        QObject::connect(&http, &TNetHTTP::transfer, [this](qint64 n, const QByteArray& t) {
            body += t;
            total = n;
        });
        QObject::connect(&http, &TNetHTTP::endTransfer, [this] { add(QStringLiteral("end")); });
        QObject::connect(&http, &TNetHTTP::disconnected, [this](int c, const QString& d) {
            add(QStringLiteral("disconnected %1 %2").arg(c).arg(d));
        });
        QObject::connect(&http, &TNetHTTP::error, [this](int n, const QString& d) {
            add(QStringLiteral("error %1 %2").arg(n).arg(d));
        });
    }
    void add(const QString& e) { events << e; }
    QStringList events;
    QByteArray body;
    qint64 total = 0;
};

// The Host line for the scripted server (its port is never 80).
QByteArray host(const FakeTcpServer& server) {
    return "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n";
}

QString url(const FakeTcpServer& server, const QString& path = QStringLiteral("/")) {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path);
}

// Runs the action and gives the error message, or "" on success.
QString run(TNetHTTP& http, TNetHTTPActions action) {
    NetGuard guard([&] { http.setAction(httpIdle); });
    try {
        http.setAction(action);
    } catch (const ENetHTTP& e) {
        return e.message();
    }
    return QString();
}

const QByteArray OkAnswer = "HTTP/1.0 200 OK\r\nServer: fake\r\nContent-Length: 5\r\n\r\nhello";

} // namespace

TEST(TNetHTTP, GetSendsRequestLineAgentAndEmptyLine) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server, QStringLiteral("/cgi/x.pl?a=1&b=2")));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(server.received(),
              "GET /cgi/x.pl?a=1&b=2 HTTP/1.0\r\n" + host(server) + Agent + "\r\n");
    EXPECT_EQ(
        log.events,
        (QStringList{QStringLiteral("connected 0 OK"), QStringLiteral("header [Server] [fake]"),
                     QStringLiteral("header [Content-Length] [5]"), QStringLiteral("start"),
                     QStringLiteral("end"), QStringLiteral("disconnected 0 OK")}));
    EXPECT_EQ(log.body, QByteArray("hello"));
    EXPECT_EQ(log.total, 5);
    EXPECT_EQ(http.StatusLine(), QStringLiteral("HTTP/1.0 200 OK"));
    EXPECT_EQ(http.LastReply(), QStringLiteral("HTTP/1.0 200 OK"));
}

TEST(TNetHTTP, PostSendsFormHeadersAndBody) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server, QStringLiteral("/submit.cgi")));
    http.setContentType(QStringLiteral("application/x-www-form-urlencoded"));
    http.setPostData("name=Shipkit&ver=2.04");
    EXPECT_EQ(run(http, httpPost), QString());
    EXPECT_EQ(server.received(), "POST /submit.cgi HTTP/1.0\r\n" + host(server) + Agent +
                                     "Content-Type: application/x-www-form-urlencoded\r\n"
                                     "Content-Length: 21\r\n\r\nname=Shipkit&ver=2.04");
}

TEST(TNetHTTP, PostWithEmptyDataSendsLengthZero) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpPost), QString());
    EXPECT_EQ(server.received(),
              "POST / HTTP/1.0\r\n" + host(server) + Agent + "Content-Length: 0\r\n\r\n");
}

TEST(TNetHTTP, AllHeadersInOrderWithBasicAuthorization) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server, QStringLiteral("/p")));
    http.setUser(QStringLiteral("Aladdin"));
    http.setPassword(QStringLiteral("open sesame"));
    http.setAccept(QStringLiteral("*/*"));
    http.setFrom(QStringLiteral("me@example.com"));
    http.setUserAgent(QStringLiteral("Agent/1"));
    http.setIfModifiedSince(QStringLiteral("Sat, 29 Oct 1994 19:43:31 GMT"));
    http.setReferer(QStringLiteral("http://r/"));
    http.setPragma(QStringLiteral("no-cache"));
    http.setOtherHeaders({QStringLiteral("X-One: 1"), QStringLiteral("X-Two: 2")});
    EXPECT_EQ(run(http, httpHead), QString());
    EXPECT_EQ(server.received(),
              "HEAD /p HTTP/1.0\r\n" + host(server) +
                  QByteArray("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
                             "Accept: */*\r\n"
                             "From: me@example.com\r\n"
                             "User-Agent: Agent/1\r\n"
                             "If-Modified-Since: Sat, 29 Oct 1994 19:43:31 GMT\r\n"
                             "Referer: http://r/\r\n"
                             "Pragma: no-cache\r\n"
                             "X-One: 1\r\n"
                             "X-Two: 2\r\n\r\n"));
}

TEST(TNetHTTP, AuthorizationNeedsBothUserAndPassword) {
    TNetHTTP http;
    http.setUser(QStringLiteral("u"));
    EXPECT_TRUE(http.Authorization().isEmpty());
    http.setPassword(QStringLiteral("p"));
    EXPECT_EQ(http.Authorization(), QStringLiteral("Basic dTpw"));
}

TEST(TNetHTTP, NewHostClearsCredentials) {
    TNetHTTP http;
    http.setURL(QStringLiteral("http://one/"));
    http.setUser(QStringLiteral("u"));
    http.setPassword(QStringLiteral("p"));
    http.setURL(QStringLiteral("http://one/other"));
    EXPECT_EQ(http.User(), QStringLiteral("u"));
    http.setURL(QStringLiteral("http://two/"));
    EXPECT_TRUE(http.User().isEmpty());
    EXPECT_TRUE(http.Password().isEmpty());
    EXPECT_TRUE(http.Authorization().isEmpty());
}

TEST(TNetHTTP, ProxyGetsAbsoluteUrlAndAnyScheme) {
    FakeTcpServer proxy;
    proxy.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setProxyServer(QStringLiteral("127.0.0.1"));
    http.setProxyPort(proxy.port());
    http.setURL(QStringLiteral("ftp://files.example.com:8021/dir/f.zip"));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(proxy.received(), "GET ftp://files.example.com:8021/dir/f.zip HTTP/1.0\r\n"
                                "Host: files.example.com:8021\r\n" +
                                    Agent + "\r\n");
}

TEST(TNetHTTP, ProxyTargetLeavesOutPort80) {
    FakeTcpServer proxy;
    proxy.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setProxyServer(QStringLiteral("127.0.0.1"));
    http.setProxyPort(proxy.port());
    http.setURL(QStringLiteral("http://site.example.com"));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(proxy.received(), "GET http://site.example.com/ HTTP/1.0\r\n"
                                "Host: site.example.com\r\n" +
                                    Agent + "\r\n");
}

TEST(TNetHTTP, HostAndPortWithoutPathRequestsSlash) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_TRUE(server.received().startsWith("GET / HTTP/1.0\r\n"));
}

TEST(TNetHTTP, NotFoundFiresEventsWritesNoFileAndRaises151) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>gone</h1>");
    TempWorkspace dir;
    dir.write(QStringLiteral("old.bin"), "old content");
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    http.setLocalFile(dir.path(QStringLiteral("old.bin")));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("151: 404 Not Found"));
    EXPECT_TRUE(log.events.contains(QStringLiteral("header [Content-Type] [text/html]")));
    EXPECT_TRUE(log.events.contains(QStringLiteral("start")));
    EXPECT_EQ(log.body, QByteArray("<h1>gone</h1>"));
    EXPECT_EQ(dir.read(QStringLiteral("old.bin")), QByteArray("old content"));
    EXPECT_EQ(http.LastError(), 151);
}

TEST(TNetHTTP, RedirectIsNotFollowedAndRaises151) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 302 Found\r\nLocation: http://elsewhere/\r\n\r\n");
    TNetHTTP http;
    http.setURL(url(server));
    http.setPostData("a=b");
    EXPECT_EQ(run(http, httpPost), QStringLiteral("151: 302 Found"));
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST(TNetHTTP, ExceptionKeepsNumber) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.1 302 Moved Temporarily\r\n\r\n");
    TNetHTTP http;
    http.setURL(url(server));
    NetGuard guard([&] { http.setAction(httpIdle); });
    try {
        http.setAction(httpGet);
        FAIL() << "no error raised";
    } catch (const ENetHTTP& e) {
        EXPECT_EQ(e.number(), 151);
        EXPECT_EQ(e.text(), QStringLiteral("302 Moved Temporarily"));
    }
}

TEST(TNetHTTP, OddHeaderLinesAreParsedAsTheyCome) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 200 OK\r\nX-Tight:value\r\n folded part\r\nNoColon\r\n\r\n");
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(log.events.mid(1, 3), (QStringList{QStringLiteral("header [X-Tight] [value]"),
                                                 QStringLiteral("header [] [folded part]"),
                                                 QStringLiteral("header [NoColon] []")}));
}

TEST(TNetHTTP, BareLfAndBareCrEndLinesToo) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 200 OK\nA: 1\rB: 2\n\nbody\r\n");
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(log.events.mid(1, 2),
              (QStringList{QStringLiteral("header [A] [1]"), QStringLiteral("header [B] [2]")}));
    EXPECT_EQ(log.body, QByteArray("body\r\n"));
}

TEST(TNetHTTP, HeaderEndSplitBetweenCrAndLfDoesNotReachBody) {
    FakeTcpServer server;
    server.setOnData([](QTcpSocket* socket, const QByteArray& all) {
        if (!FakeTcpServer::httpRequestComplete(all))
            return;
        socket->write("HTTP/1.0 200 OK\r\n\r");
        socket->flush();
        QTimer::singleShot(20, socket, [socket] {
            socket->write("\nabc");
            socket->disconnectFromHost();
        });
    });
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(log.body, QByteArray("abc"));
}

TEST(TNetHTTP, SuccessfulAnswerIsWrittenToLocalFile) {
    FakeTcpServer server;
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    server.answerHttp("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) +
                      "\r\n\r\n" + big);
    TempWorkspace dir;
    dir.write(QStringLiteral("out.zip"), "an old and longer file that must be replaced whole");
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    http.setLocalFile(dir.path(QStringLiteral("out.zip")));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(dir.read(QStringLiteral("out.zip")), big);
    EXPECT_EQ(log.total, big.size());
}

TEST(TNetHTTP, UncreatableLocalFileRaises302) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server));
    http.setLocalFile(QStringLiteral("/nonexistent-dir/x/out.bin"));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("302: Can't open file for reading/writing."));
}

TEST(TNetHTTP, AttachedFileFollowsPostData) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TempWorkspace dir;
    dir.write(QStringLiteral("a.txt"), "FILEBYTES");
    TNetHTTP http;
    http.setURL(url(server));
    http.setPostData("pre:");
    http.setAttachedFile(dir.path(QStringLiteral("a.txt")));
    EXPECT_EQ(run(http, httpPut), QString());
    EXPECT_EQ(server.received(), "PUT / HTTP/1.0\r\n" + host(server) + Agent +
                                     "Content-Length: 13\r\n\r\npre:FILEBYTES");
}

TEST(TNetHTTP, MissingAttachedFileRaises302BeforeConnecting) {
    FakeTcpServer server;
    TNetHTTP http;
    http.setURL(url(server));
    http.setAttachedFile(QStringLiteral("/nonexistent/file.bin"));
    EXPECT_EQ(run(http, httpPost), QStringLiteral("302: Can't open file for reading/writing."));
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(TNetHTTP, ServerThatNeverAnswersIsInterruptedByTimer) {
    FakeTcpServer server; // accepts, reads, never answers
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { http.setAction(httpIdle); });
    QObject::connect(&http, &TNetHTTP::connected, [&] { timer.start(50); });
    EXPECT_EQ(run(http, httpGet), QStringLiteral("301: Interrupted"));
    EXPECT_FALSE(http.isOpen());
}

TEST(TNetHTTP, InterruptFromTransferEventEndsRequest) {
    FakeTcpServer server;
    server.setOnData([](QTcpSocket* socket, const QByteArray& all) {
        if (FakeTcpServer::httpRequestComplete(all))
            socket->write("HTTP/1.0 200 OK\r\n\r\nfirst part"); // and then nothing more
    });
    TNetHTTP http;
    http.setURL(url(server));
    QObject::connect(&http, &TNetHTTP::transfer, [&] { http.setAction(httpIdle); });
    EXPECT_EQ(run(http, httpGet), QStringLiteral("301: Interrupted"));
}

TEST(TNetHTTP, CloseInMiddleOfBodyRaises154) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this much");
    TempWorkspace dir;
    TNetHTTP http;
    http.setURL(url(server));
    http.setLocalFile(dir.path(QStringLiteral("part.bin")));
    EXPECT_EQ(run(http, httpGet),
              QStringLiteral("154: Connection closed before the end of the answer."));
}

TEST(TNetHTTP, CloseInMiddleOfHeadersRaises154) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 200 OK\r\nServer: half");
    TNetHTTP http;
    EventLog log(http);
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet),
              QStringLiteral("154: Connection closed before the end of the answer."));
    EXPECT_TRUE(log.events.contains(QStringLiteral("header [Server] [half]")));
}

TEST(TNetHTTP, CloseWithoutAnyAnswerRaises154) {
    FakeTcpServer server;
    server.setOnData([](QTcpSocket* socket, const QByteArray&) { socket->disconnectFromHost(); });
    TNetHTTP http;
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet),
              QStringLiteral("154: Connection closed before an answer arrived."));
}

TEST(TNetHTTP, HeadAnswerWithLengthButNoBodyIsComplete) {
    FakeTcpServer server;
    server.answerHttp("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n");
    TNetHTTP http;
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpHead), QString());
}

TEST(TNetHTTP, NoHostRaises152) {
    TNetHTTP http;
    http.setURL(QStringLiteral("http:/nohost"));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("152: No server specified in URL."));
}

TEST(TNetHTTP, OtherSchemeWithoutProxyRaises153) {
    TNetHTTP http;
    http.setURL(QStringLiteral("gopher://127.0.0.1/"));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("153: Specified URLScheme is invalid."));
}

TEST(TNetHTTP, SchemeIsComparedInLowerCase) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(QStringLiteral("HTTP://127.0.0.1:%1/").arg(server.port()));
    EXPECT_EQ(run(http, httpGet), QString());
}

TEST(TNetHTTP, RefusedConnectRaisesSocketError) {
    quint16 port;
    {
        FakeTcpServer closed;
        port = closed.port();
    }
    TNetHTTP http;
    EventLog log(http);
    http.setURL(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("10061: [10061] Connection refused."));
    EXPECT_EQ(log.events.value(0), QStringLiteral("connected 10061 [10061] Connection refused."));
}

TEST(TNetHTTP, PortZeroRaises116) {
    TNetHTTP http;
    http.setURL(QStringLiteral("http://127.0.0.1:0/"));
    EXPECT_EQ(run(http, httpGet),
              QStringLiteral("116: RemotePort can't be zero. Please specify a valid service port "
                             "number."));
}

TEST(TNetHTTP, AnyAddressRaises102) {
    TNetHTTP http;
    http.setURL(QStringLiteral("http://0.0.0.0:80/"));
    EXPECT_EQ(run(http, httpGet),
              QStringLiteral("102: The RemoteHost address is invalid (0.0.0.0)."));
}

TEST(TNetHTTP, LineBreakInHeaderRaises155AndSendsNothing) {
    FakeTcpServer server;
    TNetHTTP http;
    http.setURL(url(server));
    http.setReferer(QStringLiteral("x\r\nX-Injected: 1"));
    EXPECT_EQ(run(http, httpGet), QStringLiteral("155: A request header holds a line break."));
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(TNetHTTP, SecondRequestDuringOneRaises101) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server));
    QString nested;
    QObject::connect(&http, &TNetHTTP::startTransfer, [&] {
        try {
            http.setAction(httpGet);
        } catch (const ENetHTTP& e) {
            nested = e.message();
        }
    });
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(nested, QStringLiteral("101: You cannot change the RemoteHost at this time. A "
                                     "connection is in progress."));
}

TEST(TNetHTTP, InvalidActionValueIsRefused) {
    TNetHTTP http;
    try {
        http.setAction(6);
        FAIL() << "accepted";
    } catch (const ShipkitError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid Action Value"));
    }
}

TEST(TNetHTTP, ResetHeadersClearsAllButAgent) {
    TNetHTTP http;
    http.setURL(QStringLiteral("http://h:81/p"));
    http.setUser(QStringLiteral("u"));
    http.setPassword(QStringLiteral("p"));
    http.setPostData("x");
    http.setContentType(QStringLiteral("t"));
    http.setAccept(QStringLiteral("a"));
    http.setOtherHeaders({QStringLiteral("X: 1")});
    http.setLocalFile(QStringLiteral("f"));
    http.setAttachedFile(QStringLiteral("g"));
    http.setUserAgent(QStringLiteral("Veltrow"));
    http.setAction(httpResetHeaders);
    EXPECT_TRUE(http.URL().isEmpty());
    EXPECT_TRUE(http.urlParts().host().isEmpty());
    EXPECT_EQ(http.urlParts().port(), 80);
    EXPECT_TRUE(http.Authorization().isEmpty());
    EXPECT_TRUE(http.PostData().isEmpty());
    EXPECT_TRUE(http.ContentType().isEmpty());
    EXPECT_TRUE(http.Accept().isEmpty());
    EXPECT_TRUE(http.OtherHeaders().isEmpty());
    EXPECT_TRUE(http.LocalFile().isEmpty());
    EXPECT_TRUE(http.AttachedFile().isEmpty());
    EXPECT_EQ(http.UserAgent(), QStringLiteral("Veltrow"));
}

TEST(TNetHTTP, ClientIsReusableAfterEachRequest) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    TNetHTTP http;
    http.setURL(url(server));
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(run(http, httpGet), QString());
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST(TNetHTTP, BigPostBodyArrivesWhole) {
    FakeTcpServer server;
    server.answerHttp(OkAnswer);
    QByteArray body(5 * 1024 * 1024, 'b');
    body[0] = 'X';
    body[body.size() - 1] = 'Y';
    TNetHTTP http;
    http.setURL(url(server));
    http.setPostData(body);
    EXPECT_EQ(run(http, httpPost), QString());
    EXPECT_TRUE(server.received().endsWith(QByteArray(QByteArray("\r\n\r\n") + body)));
}
