#include "app/app.h"
#include "core/panel_records.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/live_guide.h"
#include "screens/live_tv/live_preview.h"
#include "screens/live_tv/live_tv_lists.h"
#include "screens/login/login_screen.h"
#include "screens/series_details/series_details_screen.h"
#include "services/app_settings.h"
#include "services/texts.h"
#include "services/translation.h"

#include "memory_secret_store.h"
#include "panel_server.h"
#include "temporary_config.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;

namespace {

// Every text property of the items under root, as shown now.
QStringList shownTexts(QObject *root)
{
    QStringList texts;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (!item->isVisible())
            continue;
        const QVariant text = item->property("text");
        if (text.metaType() == QMetaType::fromType<QString>() && !text.toString().isEmpty())
            texts.append(text.toString());
    }
    return texts;
}

QStringList titles(const CategoryModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), CategoryModel::TitleRole).toString());
    return shown;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Translation::instance()->use(QStringLiteral("en")); }

    // The keyed labels had a table of their own before the catalogues: each language's
    // catalogue holds those very words, read by language (tavixText) and through the installed
    // one (the Texts object the views bind to).
    void keyedLabelsKeepTheirWords()
    {
        const QStringList codes{"en", "bs", "de", "sl", "it"};
        const QList<std::pair<QString, QStringList>> table{
            {"live", {"Live TV", "TV uživo", "Live-TV", "TV v živo", "TV in diretta"}},
            {"movies", {"Movies", "Filmovi", "Filme", "Filmi", "Film"}},
            {"series", {"Series", "Serije", "Serien", "Serije", "Serie"}},
            {"favorites", {"Favorites", "Favoriti", "Favoriten", "Priljubljene", "Preferiti"}},
            {"settings", {"Settings", "Postavke", "Einstellungen", "Nastavitve", "Impostazioni"}},
            {"logout", {"Log out", "Odjava", "Abmelden", "Odjava", "Esci"}},
            {"account",
             {"TAVIX IPTV account", "TAVIX IPTV račun", "TAVIX IPTV-Konto", "Račun TAVIX IPTV",
              "Account TAVIX IPTV"}},
            {"language", {"Language", "Jezik", "Sprache", "Jezik", "Lingua"}},
        };
        QSignalSpy relabelled(Texts::instance(), &Texts::changed);
        for (int column = 0; column < codes.size(); ++column) {
            Translation::instance()->use(codes[column]);
            for (const auto &[key, words] : table) {
                const QString where = codes[column] + QLatin1Char(' ') + key;
                QVERIFY2(tavixText(codes[column], key) == words[column], qPrintable(where));
                QVERIFY2(Texts::instance()->text(key) == words[column], qPrintable(where));
            }
        }
        QCOMPARE(relabelled.count(), codes.size() - 1); // "en" was in force already
    }

    // The languages offered and the catalogues the build compiled are one set: a language
    // offered without its catalogue would show the source texts, and a catalogue without its
    // language could never be chosen.
    void everyLanguageHasItsCatalogue()
    {
        QStringList offered;
        for (const InterfaceLanguage &language : interfaceLanguages)
            offered << QStringLiteral("tavix_%1.qm").arg(QLatin1String(language.code));
        QStringList built = QDir(QStringLiteral(":/tavix/i18n")).entryList(QDir::Files);
        offered.sort();
        built.sort();
        QCOMPARE(built, offered);
    }

    // Fixed entries and fallbacks are ours and follow the language, without the rows being
    // made again; names the panel sends stay as they are, even when they read like ours.
    void modelTextsFollowTheLanguageButPanelNamesDoNot()
    {
        CategoryModel model;
        model.setCategories(parseJson(R"([{"category_id": "1", "category_name": "Sve"},
                                          {"category_id": "2", "category_name": "Favorites"},
                                          {"category_id": "3"}])")
                                .elements());
        const QStringList source{"All channels", "Favorites", "Sve", "Favorites", "Country"};
        QCOMPARE(titles(model), source);
        ChannelModel channels;
        QCOMPARE(channels.namelessName(), QStringLiteral("Channel"));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy relabelled(&channels, &RowListModel::relabelled);
        Translation::instance()->use(QStringLiteral("de"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), model.rowCount() - 1);
        QCOMPARE(titles(model),
                 (QStringList{"Alle Sender", "Favoriten", "Sve", "Favorites", "Land"}));
        QCOMPARE(relabelled.count(), 1);
        QCOMPARE(channels.namelessName(), QStringLiteral("Sender"));

        // A code without a catalogue shows the source texts.
        Translation::instance()->use(QStringLiteral("fr"));
        QCOMPARE(titles(model), source);
    }

    void textsMadeInCppFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("german");

        QTest::newRow("login, fields left empty")
            << "login:empty" << "Unesi username i password." << "Benutzername und Passwort eingeben.";
        QTest::newRow("login refused by the panel")
            << "login:refused" << "Username ili password nisu ispravni."
            << "Benutzername oder Passwort ist falsch.";
        QTest::newRow("login, server error with its status")
            << "login:500" << "Server je vratio grešku 500." << "Der Server hat den Fehler 500 gemeldet.";
        QTest::newRow("episode list, not signed in")
            << "episodes" << "Not signed in." << "Nicht angemeldet.";
    }

    // A failure worded in C++ and left on screen (the login's, a list's; the preview's in its view
    // test) reads in a language chosen after it was made, and says so to the bindings that show it.
    void textsMadeInCppFollowTheLanguage()
    {
        QFETCH(QString, holder);
        QFETCH(QString, source);
        QFETCH(QString, german);

        test::TemporaryConfig config;
        setDefaultSecretStore(std::make_shared<test::MemorySecretStore>());
        panel::PanelServer server;
        QVERIFY(server.listen());
        setPanelBaseUrl(server.baseUrl());
        const auto restore = qScopeGuard([] {
            setPanelBaseUrl(QString());
            setDefaultSecretStore(nullptr);
        });

        std::unique_ptr<QObject> owner;
        QObject *shown = nullptr; // with the property error and its signal errorChanged
        if (holder.startsWith(QLatin1String("login"))) {
            auto login = std::make_unique<LoginScreenState>();
            if (holder != QLatin1String("login:empty")) {
                server.enqueue(holder == QLatin1String("login:refused")
                                   ? panel::Response::json(R"({"user_info":{"auth":0}})")
                                   : panel::Response::json("{}", 500));
                login->setUsername(QStringLiteral("demo"));
                login->setPassword(QStringLiteral("demo"));
            }
            login->login();
            shown = login.get();
            owner = std::move(login);
        } else {
            auto details = std::make_unique<SeriesDetailsScreenState>();
            details->start();
            // The list's own error, as its placeholder shows it.
            shown = details->rowModel();
            owner = std::move(details);
        }
        QTRY_COMPARE(shown->property("error").toString(), source);
        QSignalSpy announced(shown, SIGNAL(errorChanged()));

        Translation::instance()->use(QStringLiteral("de"));
        QCOMPARE(shown->property("error").toString(), german);
        QCOMPARE(announced.count(), 1);
        Translation::instance()->use(QStringLiteral("en"));
        QCOMPARE(shown->property("error").toString(), source);
    }

    // The stored language labels the first window; a language chosen later relabels the window
    // at once, and "en" brings back the source texts, Bosnian ones included.
    void windowStartsInTheStoredLanguageAndRelabels()
    {
        test::TemporaryConfig config;
        registerNativeServices();
        auto stored = AppSettings().setLanguage(QStringLiteral("de"));
        QTRY_VERIFY(stored.isFinished());

        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QCOMPARE(Settings::instance()->language(), QStringLiteral("de"));
        QTRY_VERIFY(shownTexts(window).contains(QStringLiteral("Willkommen")));
        QStringList texts = shownTexts(window);
        for (const char *german : {"Bei TAVIX IPTV anmelden", "Benutzername", "Passwort",
                                   "ANMELDEN", "Anmeldung merken"})
            QVERIFY2(texts.contains(QLatin1String(german)), german);
        for (const char *source : {"Dobrodošli", "Username", "Password", "PRIJAVI SE"})
            QVERIFY2(!texts.contains(QLatin1String(source)), source);

        Settings::instance()->chooseLanguage(QStringLiteral("it"));
        QTRY_VERIFY(shownTexts(window).contains(QStringLiteral("Benvenuto")));
        QVERIFY(shownTexts(window).contains(QStringLiteral("Nome utente")));
        QVERIFY(!shownTexts(window).contains(QStringLiteral("Willkommen")));

        Settings::instance()->chooseLanguage(QStringLiteral("en"));
        QTRY_VERIFY(shownTexts(window).contains(QStringLiteral("Dobrodošli")));
        texts = shownTexts(window);
        QVERIFY(texts.contains(QStringLiteral("Username")));
        QVERIFY(texts.contains(QStringLiteral("Zapamti prijavu")));
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
