/*
 * Checks which strings in a JSON tree findProviderSubtitles() takes as subtitle addresses, and the
 * label and place each one gets. Qt Test runs findsAndLabels_data() first to fill a table, then
 * findsAndLabels() once for each row. A row's JSON goes through parseJson() and the finder, and
 * comes back as "label=url" strings that are compared whole, so a wrong order or an extra entry
 * fails too.
 */
#include "core/panel_records.h"
#include "services/provider_subtitles.h"

#include <QTest>

using namespace tavix;

// JSON written with single quotes, to keep the table readable.
static QByteArray json(const char *text)
{
    // Replaces every single quote, so a sample can't hold an apostrophe in its text.
    return QByteArray(text).replace('\'', '"');
}

// Each found subtitle as "label=url", in order.
static QStringList found(const QByteArray &json)
{
    QStringList out;
    for (const ProviderSubtitle &s : findProviderSubtitles(parseJson(json)))
        out.append(s.label + QLatin1Char('=') + s.url);
    return out;
}

class TestProviderSubtitles : public QObject
{
    Q_OBJECT

private slots:
    void findsAndLabels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("url with its label")
            << json("{'url':'http://h/a.srt','label':'English'}")
            << QStringList{"English=http://h/a.srt"};
        QTest::newRow("file and language, src and lang")
            << json("[{'file':'http://h/a.vtt','language':'Bosanski'},"
                    "{'src':'http://h/b.ass','lang':'hr'}]")
            << QStringList{"Bosanski=http://h/a.vtt", "hr=http://h/b.ass"};
        // Losing to file doesn't drop src: it is then visited as an ordinary member and labelled
        // by its own key.
        QTest::newRow("url wins over file; null falls through")
            << json("{'url':null,'file':'http://h/f.srt','src':'http://h/s.srt',"
                    "'label':null,'language':'de'}")
            << QStringList{"de=http://h/f.srt", "src=http://h/s.srt"};
        QTest::newRow("numeric label in its text form")
            << json("{'url':'http://h/a.srt','label':2}")
            << QStringList{"2=http://h/a.srt"};
        QTest::newRow("the value itself: default label, also through arrays")
            << json("[['http://h/a.srt'],{'url':'http://h/b.srt'}]")
            << QStringList{"Provider subtitle=http://h/a.srt", "Provider subtitle=http://h/b.srt"};
        // The nearest key wins, so the label is subs and not info.
        QTest::newRow("label inherited from the holding key, through arrays")
            << json("{'info':{'subs':[[{'url':'http://h/a.srt'}]]}}")
            << QStringList{"subs=http://h/a.srt"};
        QTest::newRow("members named by language, in member order")
            << json("{'subtitles':{'English':'http://h/en.srt','Bosanski':'http://h/bs.srt'}}")
            << QStringList{"English=http://h/en.srt", "Bosanski=http://h/bs.srt"};
        QTest::newRow("array under a key: each labelled by the key")
            << json("{'subtitles':['http://h/1.srt','http://h/2.vtt']}")
            << QStringList{"subtitles=http://h/1.srt", "subtitles=http://h/2.vtt"};
        // extra stands before url in the text, yet Main comes first. The array under url takes the
        // object's label, while extra and more fall back to their keys.
        QTest::newRow("address member first, then the others with their keys")
            << json("{'extra':'http://h/x.srt','url':['http://h/a.srt'],'label':'Main',"
                    "'more':{'url':'http://h/m.srt'}}")
            << QStringList{"Main=http://h/a.srt", "extra=http://h/x.srt", "more=http://h/m.srt"};
        // Outer is passed down to the value of url, but that value is an object whose own key, a,
        // is nearer and replaces it.
        QTest::newRow("label object used when its address is nested")
            << json("{'url':{'a':'http://h/a.srt'},'label':'Outer'}")
            << QStringList{"a=http://h/a.srt"};
        QTest::newRow("capitals and query kept")
            << json("{'s':'https://h/Film.SRT?token=AbC&x=1'}")
            << QStringList{"s=https://h/Film.SRT?token=AbC&x=1"};
        // No "://" is needed after http for a string to count.
        QTest::newRow("ssa and a word that merely starts with http")
            << json("{'a':'http://h/a.ssa','b':'httpish.vtt'}")
            << QStringList{"a=http://h/a.ssa", "b=httpish.vtt"};
        // The scheme is matched by case, unlike the extension in Film.SRT above. A query may
        // follow the extension but a fragment may not, and g fails for its leading space.
        QTest::newRow("rejected: capital scheme, fragment, .srt.gz, relative, extension in query")
            << json("{'a':'HTTP://h/a.srt','b':'http://h/b.srt#t=1','c':'http://h/c.srt.gz',"
                    "'d':'/subs/d.srt','e':'subs/e.vtt','f':'http://h/f.php?x=.srt',"
                    "'g':' http://h/g.srt'}")
            << QStringList{};
        // a.srt is met under first and again under again: it stays at index 0, but its label
        // changes from first to Last.
        QTest::newRow("duplicate keeps first place and takes the last label")
            << json("{'first':'http://h/a.srt','other':'http://h/b.srt',"
                    "'again':{'url':'http://h/a.srt','label':'Last'}}")
            << QStringList{"Last=http://h/a.srt", "other=http://h/b.srt"};
        QTest::newRow("posters, trailers and backdrops ignored")
            << json("{'info':{'movie_image':'http://h/p.jpg','backdrop_path':['http://h/b.png'],"
                    "'youtube_trailer':'http://h/t.mp4','sub':'http://h/s.srt'}}")
            << QStringList{"sub=http://h/s.srt"};
        QTest::newRow("empty object") << json("{}") << QStringList{};
        QTest::newRow("empty array") << json("[]") << QStringList{};
        QTest::newRow("number") << json("5") << QStringList{};
        QTest::newRow("null") << json("null") << QStringList{};
        QTest::newRow("a bare address") << json("'http://h/a.srt'")
                                        << QStringList{"Provider subtitle=http://h/a.srt"};
    }

    void findsAndLabels()
    {
        // QFETCH declares a local named after the column, so json here is the row's bytes and
        // hides the json() helper. Name and type must match the addColumn() calls.
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        QCOMPARE(found(json), expected);
    }
};

QTEST_MAIN(TestProviderSubtitles)
#include "test_provider_subtitles.moc"
