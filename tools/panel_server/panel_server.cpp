/*
 * Accepts loopback connections, cuts the bytes of each into HTTP requests and writes back scripted
 * responses. Data runs from onConnection to onReadable, which buffers per socket until a head is
 * complete, records the request and passes it to answer; that picks a queued response, else the
 * handler's, else a 404, and send puts it on the wire. The two hashes keyed by socket hold
 * unparsed bytes and the last path, and both are cleared on disconnect. Everything is driven by Qt
 * signals, so an event loop must be running, and listen has to succeed before baseUrl is useful.
 */
#include "panel_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <sys/socket.h>

namespace tavix::panel {

namespace {

// Plus signs are replaced before percent-decoding, so an escaped plus survives: "a+b%2Bc" becomes
// "a b+c".
QString formDecode(const QByteArray &in)
{
    QByteArray bytes = in;
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

QList<QPair<QString, QString>> Request::query() const
{
    QList<QPair<QString, QString>> out;
    // Splitting an empty array still gives one empty element, which would come out as a pair with
    // an empty key.
    if (rawQuery.isEmpty())
        return out;
    for (const QByteArray &pair : rawQuery.split('&')) {
        // Only the first "=" separates, so "a=1&b&c=x=y" gives (a, 1), (b, null string) and (c,
        // "x=y").
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            out.append({formDecode(pair), QString()});
        else
            out.append({formDecode(pair.left(eq)), formDecode(pair.mid(eq + 1))});
    }
    return out;
}

// The first match wins when a key is repeated. A null string comes back both for an absent key and
// for one sent without "=".
QString Request::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query())
        if (k == key)
            return v;
    return {};
}

Response Response::json(QByteArray body, int status)
{
    Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Response Response::redirect(const QByteArray &location, int status)
{
    Response r;
    r.status = status;
    // An empty content type makes send leave that header out.
    r.contentType.clear();
    r.headers.append({"Location", location});
    return r;
}

Response Response::file(const Request &request, const QByteArray &data,
                        const QByteArray &contentType)
{
    Response r;
    r.contentType = contentType;
    r.headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
    const QByteArray range = request.headers.value("range").trimmed();
    // A missing header, another unit or a list of ranges gets the whole data with status 200.
    if (!range.startsWith("bytes=") || range.contains(',')) {
        r.body = data;
        return r;
    }
    const QByteArray ranges = range.mid(6);
    const qsizetype dash = ranges.indexOf('-');
    const qint64 size = data.size();
    bool okFirst = false, okLast = false;
    qint64 first = ranges.left(dash).toLongLong(&okFirst);
    // Both ends are inclusive. With 1000 bytes, "500-" gives 500 to 999, "900-5000" is clipped to
    // 900 to 999, and "-200" has no first number, so its 200 is read as a length and gives 800 to
    // 999.
    qint64 last = ranges.mid(dash + 1).toLongLong(&okLast);
    if (dash < 0 || (!okFirst && !okLast)) {
        r.body = data; // not a range we understand: the whole file, as HTTP allows
        return r;
    }
    if (!okFirst) { // suffix range: the last N bytes
        first = std::max<qint64>(0, size - last);
        last = size - 1;
    } else if (!okLast || last >= size) {
        last = size - 1;
    }
    // Empty data also ends here, since even a first byte of 0 is not below a size of 0.
    if (first >= size || first > last) {
        r.status = 416;
        r.headers.append({QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)});
        return r;
    }
    r.status = 206;
    r.headers.append({QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-' +
                                           QByteArray::number(last) + '/' +
                                           QByteArray::number(size)});
    r.body = data.mid(first, last - first + 1);
    return r;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

PanelServer::PanelServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &PanelServer::onConnection);
}

PanelServer::~PanelServer() = default;

// Port 0 lets the system choose a free port; port() then reports the one actually bound.
bool PanelServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 PanelServer::port() const
{
    return m_server->serverPort();
}

QString PanelServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void PanelServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_lastPaths.remove(socket);
            // Deletion is deferred because the socket is still emitting the signal being handled;
            // its hash entries go first so that no key outlives it.
            socket->deleteLater();
        });
    }
}

void PanelServer::onReadable(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A read may hold part of a head or several requests. The loop answers each complete head in
    // turn and leaves an unfinished one buffered for the next readyRead.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);

        Request request;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        const qsizetype q = request.target.indexOf('?');
        request.path = q < 0 ? request.target : request.target.left(q);
        request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Trimming removes the carriage return left by splitting on line feeds. Names are
            // lowered for lookup, and a repeated header keeps its last value.
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(),
                                       line.mid(colon + 1).trimmed());
        }
        const qsizetype contentLength = request.headers.value("content-length").toLongLong();
        if (contentLength > 0)
            buffer.remove(0, std::min(contentLength, buffer.size()));

        request.openElsewhere = openElsewhere(socket);
        m_lastPaths.insert(socket, request.path);
        m_requests.append(request);
        // Emitted after recording and before answering, so a directly connected slot finds the
        // request in requests() and can still enqueue the response it will get.
        emit requestReceived();
        answer(socket, request);
    }
}

QList<QByteArray> PanelServer::openElsewhere(QTcpSocket *socket) const
{
    // Asks the kernel rather than the socket objects: their view of a close waits for this
    // event loop, which may not have come round to it yet.
    QList<QByteArray> paths;
    // A connection that has not yet completed a request has no entry here and is not reported.
    for (auto it = m_lastPaths.cbegin(); it != m_lastPaths.cend(); ++it) {
        QTcpSocket *other = it.key();
        if (other == socket || other->state() != QAbstractSocket::ConnectedState)
            continue;
        char byte;
        // Peeking leaves the byte for the socket's own read, and the call does not block. A result
        // of 0 means the client has closed its side; waiting data or "would block" means it is
        // still open.
        const auto peeked = ::recv(int(other->socketDescriptor()), &byte, 1,
                                   MSG_PEEK | MSG_DONTWAIT);
        if (peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
            paths.append(it.value());
    }
    return paths;
}

void PanelServer::answer(QTcpSocket *socket, const Request &request)
{
    Response response;
    // Each queued response is used once, and the handler is not called for a request that the
    // queue answers.
    if (!m_queue.empty()) {
        response = std::move(m_queue.front());
        m_queue.pop_front();
    } else if (m_handler) {
        response = m_handler(request);
    } else {
        response = Response::json("{}", 404);
    }
    const bool keepAlive = request.headers.value("connection").toLower() != "close";
    if (response.delayMs > 0) {
        // The socket may be deleted during the delay; the guard then turns null and nothing is
        // sent. The response was already chosen when the request arrived, so only the sending is
        // late.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response, keepAlive] {
            if (guard)
                send(guard, response, keepAlive);
        });
    } else {
        send(socket, response, keepAlive);
    }
}

void PanelServer::send(QTcpSocket *socket, const Response &response, bool keepAlive)
{
    if (response.drop) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    bool hasLength = false;
    for (const auto &[name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
        hasLength = hasLength || name.toLower() == "content-length";
    }
    // No length is added for a streamed body, so the client is told that the connection will
    // close. The later steps, including dropAfterBytes, do not apply.
    if (response.streamBody) {
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        response.streamBody(socket);
        return;
    }
    // A length given in the response's own headers takes precedence over the computed one.
    if (!hasLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!keepAlive)
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);
    // The head still announces the full length: a 1000-byte body with a limit of 300 promises 1000
    // and delivers 300, so the client sees a cut transfer. A limit of 0 sends the head alone.
    if (response.dropAfterBytes >= 0) {
        socket->write(response.body.left(response.dropAfterBytes));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    socket->write(response.body);
    // disconnectFromHost lets pending data go out before closing, unlike the abort used for drop.
    if (!keepAlive)
        socket->disconnectFromHost();
}

} // namespace tavix::panel
