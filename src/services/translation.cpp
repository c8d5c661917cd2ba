/*
 * Keeps one QTranslator per interface language, loaded on first request, and has at most one of
 * them installed in the application. The constructor installs the first, use() swaps it, and
 * translate() looks a text up without installing anything. All of them get their translator from
 * catalogue(), whose mutex guards the map, so lookups may come from several threads.
 */
#include "services/translation.h"

#include "ui/relabelling.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

namespace tavix {

Translation::Translation(QObject *parent) : QObject(parent)
{
    // The source language's own catalogue from the start: its texts are the sources, but only
    // a catalogue says "1 day" and "3 days" for one text with %n.
    if (QCoreApplication::instance()) {
        m_installed = catalogue(m_code);
        if (m_installed && !m_installed->isEmpty())
            QCoreApplication::installTranslator(m_installed);
        else
            m_installed = nullptr;
    }
}

Translation::~Translation() = default;

Translation *Translation::instance()
{
    static Translation *translation = [] {
        auto *made = new Translation();
        // Screens hear changed() on the window's thread, whichever thread asked first.
        if (QCoreApplication *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return translation;
}

int Translation::languageIndex(const QString &code)
{
    for (int row = 0; row < interfaceLanguageCount; ++row)
        if (code == QLatin1String(interfaceLanguages[row].code))
            return row;
    return -1;
}

QTranslator *Translation::catalogue(const QString &language)
{
    if (languageIndex(language) < 0)
        return nullptr;
    const QMutexLocker lock(&m_loading);
    std::unique_ptr<QTranslator> &translator = m_catalogues[language];
    if (!translator) {
        // A translator whose load fails stays in the map, empty, so the warning comes once per
        // language. Callers therefore get a non-null pointer and must ask isEmpty() before
        // installing it.
        translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/tavix/i18n/tavix_%1.qm").arg(language)))
            qWarning("tavix: the %s catalogue is missing", qPrintable(language));
    }
    return translator.get();
}

QString Translation::translate(const QString &language, const char *context, const char *source)
{
    const QTranslator *translator = instance()->catalogue(language);
    return translator ? translator->translate(context, source) : QString();
}

void Translation::use(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    // The old catalogue goes before the new one comes, and the engines follow last: retranslate()
    // evaluates qsTr() against whatever is installed at that moment.
    if (m_installed)
        QCoreApplication::removeTranslator(m_installed);
    m_installed = catalogue(code);
    if (m_installed && !m_installed->isEmpty())
        QCoreApplication::installTranslator(m_installed);
    else
        m_installed = nullptr;
    // A destroyed engine leaves a null QPointer behind, which the loop below would call through.
    m_engines.removeAll(nullptr);
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines))
        engine->retranslate();
    Relabelling::instance()->announce();
    emit changed();
}

void Translation::follow(QQmlEngine *engine)
{
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

} // namespace tavix
