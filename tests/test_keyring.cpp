// The remembered login against the real system keyring: a headless gnome-keyring on the private
// session bus that scripts/test starts. What the keyring holds is checked over the Secret Service
// D-Bus API itself, not through QtKeychain.
#include "services/credential_store.h"

#include "await.h"
#include "temporary_config.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

using Attributes = QMap<QString, QString>;

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");

// Blocks until the bus answers. A failed call doesn't throw or abort here: it comes back as a
// message of another type than ReplyMessage, so each caller checks type() before it reads the
// arguments.
QDBusMessage secretsCall(const QString &path, const QString &interface, const QString &method,
                         const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(secretsService, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

// The unlocked keyring items of our namespace for account.
QList<QDBusObjectPath> itemsOf(const QString &account)
{
    // An item must carry both attributes to match, so entries of other programs for the same user
    // name stay out. Sending this map needs the D-Bus type registration done in initTestCase.
    const Attributes attributes{{"user", account}, {"server", secretServiceName}};
    const QDBusMessage reply =
        secretsCall("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
                    {QVariant::fromValue(attributes)});
    if (reply.type() != QDBusMessage::ReplyMessage)
        qFatal("SearchItems failed: %s", qPrintable(reply.errorMessage()));
    // SearchItems answers with two lists, unlocked items first and locked ones second. Only the
    // first is read, so a locked entry counts as absent.
    return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
}

// The secret of the one item of account, as the keyring gives it out.
std::optional<QByteArray> keyringSecretOf(const QString &account)
{
    const QList<QDBusObjectPath> items = itemsOf(account);
    // Two entries for one account give nullopt just as none does, so a comparison with the
    // expected password also fails on a duplicate.
    if (items.size() != 1)
        return std::nullopt;
    // With the "plain" algorithm the secret crosses the bus unencrypted, so its bytes can be
    // compared directly. The reply's second argument is the session path that GetSecret needs.
    const QDBusMessage session =
        secretsCall("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "OpenSession",
                    {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (session.type() != QDBusMessage::ReplyMessage)
        qFatal("OpenSession failed: %s", qPrintable(session.errorMessage()));
    const QDBusMessage reply =
        secretsCall(items.first().path(), "org.freedesktop.Secret.Item", "GetSecret",
                    {session.arguments().at(1)});
    if (reply.type() != QDBusMessage::ReplyMessage)
        qFatal("GetSecret failed: %s", qPrintable(reply.errorMessage()));
    const auto secret = reply.arguments().at(0).value<QDBusArgument>();
    QDBusObjectPath sessionPath;
    QByteArray parameters, value;
    QString contentType;
    // The secret is a D-Bus structure, and its fields must be taken out in exactly this order:
    // session, parameters, value, content type.
    secret.beginStructure();
    secret >> sessionPath >> parameters >> value >> contentType;
    secret.endStructure();
    return value;
}

// Flattens a read's result to one string, such as "anna/Keyring-pw-A1", so that a single QCOMPARE
// checks both parts and prints them on failure.
QString shown(const std::optional<TavixCredentials> &credentials)
{
    return credentials ? credentials->username() + QLatin1Char('/') + credentials->password()
                       : QStringLiteral("nothing");
}

} // namespace

// Each test acts through a fresh CredentialStore, then looks at the keyring through the helpers
// above and at the files through config, so no result can come from a store object's own memory.
class TestKeyring : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    // init empties the keyring for these names only; a test that saves another account must add it
    // here, or its entry lasts into later tests.
    const QStringList accounts{"anna", "bob", QStringLiteral("čika")};

private slots:
    void initTestCase()
    {
        // Never the user's own keyring: scripts/test marks its private session.
        if (qEnvironmentVariable("TAVIX_PRIVATE_KEYRING") != QLatin1String("1"))
            QSKIP("needs the private session bus and keyring that scripts/test starts");
        // Skipping above ends the whole run, so init never removes entries from a keyring that
        // isn't marked private.
        qDBusRegisterMetaType<Attributes>();
        QVERIFY2(QDBusConnection::sessionBus().interface()->isServiceRegistered(secretsService),
                 "no Secret Service on the session bus");
    }

    void init()
    {
        // The keyring outlives the temporary configuration, so a new folder alone would leave the
        // previous test's entries behind.
        config = std::make_unique<TemporaryConfig>();
        KeychainSecretStore keyring;
        for (const QString &account : accounts)
            await(keyring.remove(account));
    }

    void cleanup() { config.reset(); }

    void rememberedLoginLivesInTheKeyring()
    {
        await(CredentialStore().save(TavixCredentials("anna", "Keyring-pw-A1")));
        QCOMPARE(keyringSecretOf("anna").value_or("<no entry>"), QByteArray("Keyring-pw-A1"));
        config->startLaterRun();
        QCOMPARE(shown(await(CredentialStore().read())), "anna/Keyring-pw-A1");

        await(CredentialStore().save(TavixCredentials("bob", "Keyring-pw-B2")));
        // One login is remembered at a time: saving bob must also take anna's entry away.
        QVERIFY(itemsOf("anna").isEmpty());
        QCOMPARE(keyringSecretOf("bob").value_or("<no entry>"), QByteArray("Keyring-pw-B2"));
        config->startLaterRun();
        QCOMPARE(shown(await(CredentialStore().read())), "bob/Keyring-pw-B2");

        await(CredentialStore().clear());
        QVERIFY(itemsOf("bob").isEmpty());
        QCOMPARE(shown(await(CredentialStore().read())), "nothing");

        // Checked last, so that a copy left behind by any of the saves, reads or the clear is
        // found.
        for (const QString password : {"Keyring-pw-A1", "Keyring-pw-B2"})
            QVERIFY2(config->filesContaining(password).isEmpty(), qPrintable(password));
    }

    void oldPasswordMovesIntoTheKeyring()
    {
        // Letters outside ASCII in both values show that the attribute lookup and the stored bytes
        // keep UTF-8 intact.
        const QString user = QStringLiteral("čika");
        const QString password = QStringLiteral("Stari-šifra-žpw");
        const PreferenceStore preferences;
        await(preferences.writeText(CredentialStore::usernameKey, user));
        await(preferences.writeText(CredentialStore::oldPasswordKey, password));

        // The read itself does the move: it returns the old password, and afterwards the keyring
        // holds it and the preference is gone.
        QCOMPARE(shown(await(CredentialStore().read())), user + '/' + password);
        QCOMPARE(keyringSecretOf(user).value_or("<no entry>"), password.toUtf8());
        QVERIFY(!await(preferences.readText(CredentialStore::oldPasswordKey)));
        QVERIFY(config->filesContaining(password).isEmpty());

        config->startLaterRun(); // the second read finds it in the keyring
        QCOMPARE(shown(await(CredentialStore().read())), user + '/' + password);
    }

    void userNameWithoutEntryGivesNothing()
    {
        // Only the name is set, with neither a keyring entry nor an old password, so the read must
        // give no login instead of one with an empty password.
        await(PreferenceStore().writeText(CredentialStore::usernameKey, "anna"));
        QCOMPARE(shown(await(CredentialStore().read())), "nothing");
    }
};

QTEST_GUILESS_MAIN(TestKeyring)
#include "test_keyring.moc"
