/*
 * Compares the addresses that TavixCredentials builds with the exact bytes expected, and checks
 * which name TavixSession shows for a user. Most of the cases are table rows: a function ending in
 * _data fills the table, and Qt Test runs the function of the same name once for each row. The
 * addresses are compared in their encoded form, since a decoded one would hide the differences in
 * escaping that matter here.
 */
#include "core/tavix_credentials.h"
#include "core/tavix_session.h"

#include <QTest>

using namespace tavix;

// Holds no state: the credentials are built anew inside each test, so rows and tests do not depend
// on their order.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    // The column names here must match the QFETCH names in apiUri(), which finds the values by
    // them.
    void apiUri_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<TavixCredentials::Parameters>("parameters");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray base = "http://panel.test:8080/player_api.php?";
        QTest::newRow("login carries only the two pairs")
            << "anna" << "secret" << TavixCredentials::Parameters{}
            << base + "username=anna&password=secret";
        // In the query a space becomes "+", and "&" and "=" are escaped, so "a b&c=d" is written
        // a+b%26c%3Dd and stays one value.
        QTest::newRow("space, ampersand, equals")
            << "anna" << "a b&c=d" << TavixCredentials::Parameters{}
            << base + "username=anna&password=a+b%26c%3Dd";
        // The letter č is the two UTF-8 bytes C4 8D. A literal "+" has to become %2B, as a bare
        // one would be read back as a space.
        QTest::newRow("utf-8 user name and unreserved marks")
            << QStringLiteral("čika") << "x-._~+/" << TavixCredentials::Parameters{}
            << base + "username=%C4%8Dika&password=x-._~%2B%2F";
        // Values are carried as text: "5.0" must not turn into 5.
        QTest::newRow("action and parameters follow in order")
            << "u" << "p"
            << TavixCredentials::Parameters{{"action", "get_short_epg"},
                                            {"stream_id", "5.0"},
                                            {"limit", "20"}}
            << base + "username=u&password=p&action=get_short_epg&stream_id=5.0&limit=20";
        // The pairs start as username, password, action. The later username "v" takes over the
        // first position and is not added at the end.
        QTest::newRow("a repeated key replaces the earlier value in place")
            << "u" << "p" << TavixCredentials::Parameters{{"action", "a"}, {"username", "v"}}
            << base + "username=v&password=p&action=a";
        // No "=" follows the key, whether the value is the empty password or an empty parameter.
        QTest::newRow("an empty value is written as the key alone")
            << "u" << "" << TavixCredentials::Parameters{{"category_id", ""}}
            << base + "username=u&password&category_id";
    }

    void apiUri()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(TavixCredentials::Parameters, parameters);
        QFETCH(QByteArray, expected);
        const TavixCredentials c(username, password, "http://panel.test:8080");
        QCOMPARE(c.apiUri(parameters).toEncoded(), expected);
    }

    // The kind column picks the call in streamUris(). The identifier 42, the duration 90 and the
    // start text are fixed there, so the expected addresses have to agree with them.
    void streamUris_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray base = "http://panel.test:8080";
        QTest::newRow("live default extension") << "anna" << "pw" << "live"
                                                << base + "/live/anna/pw/42.ts";
        QTest::newRow("live with extension") << "anna" << "pw" << "live-m3u8"
                                             << base + "/live/anna/pw/42.m3u8";
        QTest::newRow("movie") << "anna" << "pw" << "movie" << base + "/movie/anna/pw/42.mkv";
        QTest::newRow("series") << "anna" << "pw" << "series"
                                << base + "/series/anna/pw/42.mp4";
        // In this path the duration comes before the start text, and the ":" of the start stays as
        // it is. The script form below names its values and escapes the ":" as %3A.
        QTest::newRow("catch-up") << "anna" << "pw" << "catchup"
                                  << base + "/timeshift/anna/pw/90/2026-12-15:20-05/42.ts";
        // The script's query is the API's form encoding: ":" of the start text and the
        // password's "&", "=" and space cannot break the query apart.
        QTest::newRow("catch-up by the panel's script")
            << "anna" << "a b&c=d" << "catchup-script"
            << base + "/streaming/timeshift.php?username=anna&password=a+b%26c%3Dd&stream=42"
                      "&start=2026-12-15%3A20-05&duration=90";
        // Path rules differ from those of the query: "&" and "=" may stand in a path segment, and
        // a space is %20, never "+".
        QTest::newRow("ampersand and equals kept, space encoded")
            << "anna" << "a b&c=d" << "live" << base + "/live/anna/a%20b&c=d/42.ts";
        QTest::newRow("non-ASCII letters percent-encoded")
            << QStringLiteral("čika") << "pw" << "movie" << base + "/movie/%C4%8Dika/pw/42.mkv";
        // QUrl drops half of a noncharacter outside the BMP (U+3FFFF here).
        QTest::newRow("characters outside the BMP, noncharacters too")
            << QString::fromUtf8("a\xf0\xbf\xbf\xbf") << QString::fromUtf8("\xf0\x9f\x98\x80")
            << "live" << base + "/live/a%F0%BF%BF%BF/%F0%9F%98%80/42.ts";
        // Left as they are, "/" would split the segment, "?" and "#" would end the path, and "%"
        // would start an escape.
        QTest::newRow("path structure characters are escaped")
            << "a/b" << "p?q#r%s" << "live" << base + "/live/a%2Fb/p%3Fq%23r%25s/42.ts";
        // QUrl re-encodes every "%" of an address that holds one stray "%".
        QTest::newRow("a stray percent from the panel leaves the credentials intact")
            << "a/b" << "p%s" << "movie-stray-percent" << base + "/movie/a%2Fb/p%25s/4%252.m%25v";
    }

    void streamUris()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, kind);
        QFETCH(QByteArray, expected);
        const TavixCredentials c(username, password, "http://panel.test:8080");
        QUrl url;
        // The last branch takes "catchup" and also any kind not named above it, so a misspelt kind
        // in a row would end up there.
        if (kind == "live")
            url = c.liveStreamUri("42");
        else if (kind == "live-m3u8")
            url = c.liveStreamUri("42", "m3u8");
        else if (kind == "movie")
            url = c.movieUri("42", "mkv");
        else if (kind == "movie-stray-percent")
            url = c.movieUri("4%2", "m%v");
        else if (kind == "series")
            url = c.seriesUri("42", "mp4");
        else if (kind == "catchup-script")
            url = c.catchupScriptUri("42", 90, "2026-12-15:20-05");
        else
            url = c.catchupUri("42", 90, "2026-12-15:20-05");
        QCOMPARE(url.toEncoded(), expected);
        QVERIFY(url.isValid());
    }

    // The word "null" and an empty identifier get no special treatment; the empty one leaves
    // ".mp4" as the last segment.
    void identifiersGoInUnchanged()
    {
        const TavixCredentials c("u", "p", "http://h");
        QCOMPARE(c.movieUri("null", "mp4").toEncoded(), QByteArray("http://h/movie/u/p/null.mp4"));
        QCOMPARE(c.movieUri("", "mp4").toEncoded(), QByteArray("http://h/movie/u/p/.mp4"));
    }

    void displayName_data()
    {
        QTest::addColumn<QByteArray>("userInfo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("panel name") << QByteArray(R"({"username":"Ana M."})") << "Ana M.";
        // Blanks only decide whether there is a name at all: one with other characters keeps its
        // blanks, while blanks alone count as no name.
        QTest::newRow("blanks kept around a name") << QByteArray(R"({"username":" ana "})")
                                                   << " ana ";
        QTest::newRow("blank only") << QByteArray(R"({"username":"   "})") << "login-user";
        QTest::newRow("absent") << QByteArray(R"({"auth":1})") << "login-user";
        QTest::newRow("null") << QByteArray(R"({"username":null})") << "login-user";
        // The number 12 is not turned into the text "12"; the name falls back to the log-in name.
        QTest::newRow("a number is not text") << QByteArray(R"({"username":12})")
                                              << "login-user";
        QTest::newRow("an object is not text") << QByteArray(R"({"username":{"a":1}})")
                                               << "login-user";
    }

    // The session gets both sources, the credentials with "login-user" and the parsed user info,
    // and the panel's name wins when it is usable text.
    void displayName()
    {
        QFETCH(QByteArray, userInfo);
        QFETCH(QString, expected);
        const TavixSession session(TavixCredentials("login-user", "pw", "http://h"),
                                   parseJson(userInfo));
        QCOMPARE(session.displayName(), expected);
    }
};

// These tests open no window, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
