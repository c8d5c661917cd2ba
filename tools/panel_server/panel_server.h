#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <deque>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace tavix::panel {

// One request as the server received it.
struct Request
{
    QByteArray method;
    QByteArray target; // path and query exactly as sent
    QByteArray path;
    QByteArray rawQuery;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    // The paths last asked for on the other connections that the client still held open when
    // this request arrived (one connection per stream: what one-connection accounts count).
    QList<QByteArray> openElsewhere;

    // Query pairs in order, form-decoded ("+" as space, %XX as bytes, UTF-8).
    QList<QPair<QString, QString>> query() const;
    QString queryValue(const QString &key) const;
};

// How the server answers one request.
struct Response
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;           // wait before the status line
    bool drop = false;         // close the connection without answering
    qint64 dropAfterBytes = -1; // send the head and this many body bytes, then close
    // Streams the body instead of `body`: called with the socket once the head is written;
    // the writer owns the rest of the exchange and closes the connection when done.
    std::function<void(QTcpSocket *)> streamBody;

    static Response json(QByteArray body, int status = 200);
    static Response redirect(const QByteArray &location, int status = 302);
    // A whole file as a GET would fetch it, honouring a single "Range: bytes=…" of the request
    // (206 with Content-Range, or 416 when it lies outside the file).
    static Response file(const Request &request, const QByteArray &data,
                         const QByteArray &contentType);
};

// A small HTTP/1.1 server on 127.0.0.1 that stands in for the panel: answers are scripted per
// request (a queue first, then a handler), and every request is recorded.
class PanelServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<Response(const Request &)>;

    explicit PanelServer(QObject *parent = nullptr);
    ~PanelServer() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void enqueue(Response response) { m_queue.push_back(std::move(response)); }
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived();

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void send(QTcpSocket *socket, const Response &response, bool keepAlive);
    QList<QByteArray> openElsewhere(QTcpSocket *socket) const;

    QTcpServer *m_server;
    Handler m_handler;
    std::deque<Response> m_queue;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, QByteArray> m_lastPaths;
};

QByteArray reasonPhrase(int status);

} // namespace tavix::panel
