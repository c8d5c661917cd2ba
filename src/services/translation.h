#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <iterator>
#include <map>
#include <memory>

class QQmlEngine;
class QTranslator;

namespace tavix {

// One interface language: its code and its name in its own words, as the chooser offers it.
struct InterfaceLanguage
{
    const char *code;
    const char16_t *name;
};

// The interface languages, in the order the chooser offers them. Each has its catalogue,
// src/translations/tavix_<code>.ts, which the build compiles into this layer.
inline constexpr InterfaceLanguage interfaceLanguages[] = {
    {"en", u"English"},
    {"bs", u"Bosanski / Hrvatski / Srpski"},
    {"de", u"Deutsch"},
    {"sl", u"Slovenščina"},
    {"it", u"Italiano"},
};
inline constexpr int interfaceLanguageCount = int(std::size(interfaceLanguages));

// The interface language in force and the one way to our texts: the catalogues. use() installs
// the chosen language's catalogue for every tr() and qsTr() and relabels the QML engines that
// follow it; translate() reads any language's catalogue, the very one use() installs. A code
// that is none of ours has no catalogue and shows the source texts.
class Translation : public QObject
{
    Q_OBJECT

public:
    static Translation *instance();

    // The row of code in interfaceLanguages; -1 for a code that is none of ours (codes are exact).
    static int languageIndex(const QString &code);

    // Installs code's catalogue in place of the one in force, then relabels every followed
    // engine and the ui layer's lists (Relabelling) and tells changed(). Choosing the language
    // in force again does nothing.
    void use(const QString &code);
    const QString &code() const { return m_code; }

    // engine's bindings to qsTr() are evaluated again on every change, for the engine's life.
    void follow(QQmlEngine *engine);

    // source, of context, in language's catalogue; null where that catalogue has no translation
    // of it or language has none. From any thread.
    static QString translate(const QString &language, const char *context, const char *source);

signals:
    // After the new catalogue is in place: texts made in C++ are made again from here on.
    void changed();

private:
    explicit Translation(QObject *parent = nullptr);
    ~Translation() override;

    // language's compiled catalogue, loaded on first use and kept; null for a code that is none
    // of ours.
    QTranslator *catalogue(const QString &language);

    QString m_code = QStringLiteral("en");
    QTranslator *m_installed = nullptr;
    QList<QPointer<QQmlEngine>> m_engines;
    QMutex m_loading;
    std::map<QString, std::unique_ptr<QTranslator>> m_catalogues;
};

} // namespace tavix
