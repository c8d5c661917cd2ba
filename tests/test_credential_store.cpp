/*
 * Checks how CredentialStore divides a login between the preferences, which hold the user name,
 * and the secret store, which holds the password under that name. Most tests plant an earlier
 * state with remember(), run one or more operations, and compare the secret entries, the
 * preference keys and what a later read returns. init() gives each test and each data row a new
 * configuration and an empty in-memory secret store. A CredentialStore is created for each
 * operation, so whatever one call knows of another must have come through those two places.
 */
#include "services/credential_store.h"

#include "await.h"
#include "memory_secret_store.h"
#include "temporary_config.h"

#include <QTest>

using namespace tavix;
using namespace tavix::test;

using Entries = QMap<QString, QString>;

namespace {

// The remembered login as "user/password", or "nothing".
QString shown(const std::optional<TavixCredentials> &credentials)
{
    return credentials ? credentials->username() + QLatin1Char('/') + credentials->password()
                       : QStringLiteral("nothing");
}

} // namespace

class TestCredentialStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    // Shared with the stores that store() creates, so a flag set here, such as refuseRemove or
    // unavailable, takes effect in their next call.
    std::shared_ptr<MemorySecretStore> secrets;
    // One instance for the whole run, although init() replaces the configuration before each test.
    // It looks at the keys directly, without going through CredentialStore.
    PreferenceStore preferences;

    // A new object each time, so a test cannot pass on something the previous object still
    // remembered.
    CredentialStore store() const { return CredentialStore(secrets); }

    // Asks whether the key exists, not whether it has text: a stored empty password would count as
    // present.
    bool hasOldKey() const
    {
        return await(preferences.readText(CredentialStore::oldPasswordKey)).has_value();
    }

    // Stores what an earlier run (or an older version) left behind.
    void remember(const QVariant &user, const QVariant &oldPassword, const Entries &entries)
    {
        // A null QVariant leaves the key unwritten, while QVariant("") writes an empty text. The
        // tests need both, because an empty user name is a login and a missing one is not.
        if (!user.isNull())
            await(preferences.writeText(CredentialStore::usernameKey, user.toString()));
        if (!oldPassword.isNull())
            await(preferences.writeText(CredentialStore::oldPasswordKey, oldPassword.toString()));
        // Set directly, so an entry can exist for a user who was never remembered, such as "carl".
        secrets->entries = entries;
    }

    // An empty password is skipped, as empty text is found in any file. A failed QVERIFY2 returns
    // from this helper alone: the test is marked as failed, but its remaining lines still run.
    void expectNoFileContains(const QStringList &passwords) const
    {
        for (const QString &password : passwords)
            if (!password.isEmpty())
                QVERIFY2(config->filesContaining(password).isEmpty(), qPrintable(password));
    }

private slots:
    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        secrets = std::make_shared<MemorySecretStore>();
    }
    // Without this, init() would construct the next configuration while the previous one still
    // exists, because assigning a unique_ptr destroys the old object last.
    void cleanup() { config.reset(); }

    // Each row gives the state before the read, the login expected in the form of shown(), and
    // what must be left in the secret store and under the old key.
    void read_data()
    {
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<QVariant>("oldPassword");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Entries>("entriesAfter");
        QTest::addColumn<bool>("oldKeyAfter");

        const QVariant none;
        QTest::newRow("first start") << none << none << Entries{} << "nothing" << Entries{}
                                     << false;
        QTest::newRow("remembered login")
            << QVariant("anna") << none << Entries{{"anna", "Pw1anna"}} << "anna/Pw1anna"
            << Entries{{"anna", "Pw1anna"}} << false;
        QTest::newRow("user name without entry or old key")
            << QVariant("anna") << none << Entries{} << "nothing" << Entries{} << false;
        QTest::newRow("another user's entry is not offered")
            << QVariant("anna") << none << Entries{{"bob", "Pw2bob"}} << "nothing"
            << Entries{{"bob", "Pw2bob"}} << false;
        // The one read that changes something: "Oldpw7" is returned, becomes the entry of "anna",
        // and the old key is gone afterwards.
        QTest::newRow("old key moves into the secret store")
            << QVariant("anna") << QVariant("Oldpw7") << Entries{} << "anna/Oldpw7"
            << Entries{{"anna", "Oldpw7"}} << false;
        // Quotes, comma, semicolon and equals sign can all have a meaning in a settings file, so a
        // mistake in escaping would change this password.
        QTest::newRow("non-ASCII old password moves unchanged")
            << QVariant(QStringLiteral("čika")) << QVariant(QStringLiteral("šifra ž, \"x\"=1;"))
            << Entries{} << QStringLiteral("čika/šifra ž, \"x\"=1;")
            << Entries{{QStringLiteral("čika"), QStringLiteral("šifra ž, \"x\"=1;")}} << false;
        // With an entry for "anna" there is nothing to move, and the read leaves the old key where
        // it is.
        QTest::newRow("secret store wins over the old key")
            << QVariant("anna") << QVariant("Oldpw7") << Entries{{"anna", "Newpw8"}}
            << "anna/Newpw8" << Entries{{"anna", "Newpw8"}} << true;
        // Without a user name there is no name to file the password under, so the old key stays
        // and no login is offered.
        QTest::newRow("old key without user name")
            << none << QVariant("Oldpw7") << Entries{} << "nothing" << Entries{} << true;
        // "/" is a login with both parts empty, which shown() keeps apart from "nothing".
        QTest::newRow("empty user name and password count")
            << QVariant("") << none << Entries{{"", ""}} << "/" << Entries{{"", ""}} << false;
    }

    // A second read, by a new instance, gives the same: after a move, from the secret store.
    void read()
    {
        QFETCH(QVariant, user);
        QFETCH(QVariant, oldPassword);
        QFETCH(Entries, entries);
        QFETCH(QString, expected);
        QFETCH(Entries, entriesAfter);
        QFETCH(bool, oldKeyAfter);

        remember(user, oldPassword, entries);
        QCOMPARE(shown(await(store().read())), expected);
        QCOMPARE(secrets->entries, entriesAfter);
        QCOMPARE(hasOldKey(), oldKeyAfter);
        config->startLaterRun();
        QCOMPARE(shown(await(store().read())), expected);
        // Left out where the old key is meant to survive, since the configuration still holds an
        // old password then.
        if (!oldKeyAfter)
            expectNoFileContains(entriesAfter.values());
    }

    // The saves run one after another, and the last one decides the expected login. entriesAfter
    // shows which earlier passwords must have gone.
    void save_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QVariant>("oldPassword");
        QTest::addColumn<QStringList>("saves"); // "user/password", in order
        QTest::addColumn<QString>("expected");
        QTest::addColumn<Entries>("entriesAfter");

        const QVariant none;
        QTest::newRow("first save") << Entries{} << none << QStringList{"anna/Pw1anna"}
                                    << "anna/Pw1anna" << Entries{{"anna", "Pw1anna"}};
        QTest::newRow("new password for the same user")
            << Entries{} << none << QStringList{"anna/Pw1anna", "anna/Pw3anna"}
            << "anna/Pw3anna" << Entries{{"anna", "Pw3anna"}};
        QTest::newRow("another user replaces the first, whose entry goes")
            << Entries{} << none << QStringList{"anna/Pw1anna", "bob/Pw2bob"} << "bob/Pw2bob"
            << Entries{{"bob", "Pw2bob"}};
        // Saving deletes the entry of the user it replaces. "carl" was never the remembered user,
        // so his entry is not touched.
        QTest::newRow("entries of users never remembered stay")
            << Entries{{"carl", "Pw9carl"}} << none << QStringList{"anna/Pw1anna"}
            << "anna/Pw1anna" << Entries{{"anna", "Pw1anna"}, {"carl", "Pw9carl"}};
        QTest::newRow("saving removes the old key")
            << Entries{} << QVariant("Oldpw7") << QStringList{"anna/Pw1anna"} << "anna/Pw1anna"
            << Entries{{"anna", "Pw1anna"}};
        // An empty password still gets an entry, so the login can be read back as "anna/".
        QTest::newRow("empty password") << Entries{} << none << QStringList{"anna/"}
                                        << "anna/" << Entries{{"anna", ""}};
    }

    void save()
    {
        QFETCH(Entries, entries);
        QFETCH(QVariant, oldPassword);
        QFETCH(QStringList, saves);
        QFETCH(QString, expected);
        QFETCH(Entries, entriesAfter);

        // An old password is planted together with the user name "anna"; without one, the test
        // starts with no user name at all.
        remember(oldPassword.isNull() ? QVariant() : QVariant("anna"), oldPassword, entries);
        QStringList passwords;
        for (const QString &save : std::as_const(saves)) {
            // Splits at the first slash only, so a password may contain more of them. "anna/"
            // gives the user "anna" and an empty password.
            const auto [user, password] = std::pair(save.section('/', 0, 0), save.section('/', 1));
            await(store().save(TavixCredentials(user, password)));
            passwords << password;
        }
        QCOMPARE(secrets->entries, entriesAfter);
        QVERIFY(!hasOldKey());
        config->startLaterRun();
        QCOMPARE(shown(await(store().read())), expected);
        // Includes passwords that a later save replaced, and the old one. Where there was no old
        // password, toString() gives empty text, which the helper skips.
        expectNoFileContains(passwords << oldPassword.toString());
    }

    void clear_data()
    {
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<QVariant>("oldPassword");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Entries>("entriesAfter");

        const QVariant none;
        QTest::newRow("remembered login")
            << QVariant("anna") << none << Entries{{"anna", "Pw1anna"}} << Entries{};
        QTest::newRow("with the old key as well")
            << QVariant("anna") << QVariant("Oldpw7") << Entries{{"anna", "Pw1anna"}}
            << Entries{};
        // Clearing must succeed even when there is no entry to delete, and the next row asks the
        // same with no user name either.
        QTest::newRow("user name without entry") << QVariant("anna") << none << Entries{}
                                                 << Entries{};
        QTest::newRow("first start") << none << none << Entries{} << Entries{};
        QTest::newRow("only the remembered user's entry goes")
            << QVariant("anna") << none
            << Entries{{"anna", "Pw1anna"}, {"carl", "Pw9carl"}} << Entries{{"carl", "Pw9carl"}};
    }

    // Checks the keys themselves after the read, because a user name left behind without an entry
    // would also read as "nothing".
    void clear()
    {
        QFETCH(QVariant, user);
        QFETCH(QVariant, oldPassword);
        QFETCH(Entries, entries);
        QFETCH(Entries, entriesAfter);

        remember(user, oldPassword, entries);
        await(store().clear());
        QCOMPARE(secrets->entries, entriesAfter);
        QCOMPARE(shown(await(store().read())), "nothing");
        QVERIFY(!await(preferences.readText(CredentialStore::usernameKey)));
        QVERIFY(!hasOldKey());
        expectNoFileContains({"Pw1anna", "Oldpw7"});
    }

    // The earlier user's entry is deleted on a best-effort basis: a keyring that refuses does not
    // fail the new login's save, and the next save tries again.
    void leftoverEntriesAreRetried()
    {
        await(store().save(TavixCredentials("anna", "Pw1anna")));
        // From here on entries can be added but not removed: saving "bob" cannot delete "anna",
        // and saving "carl" can delete neither, so three entries remain.
        secrets->refuseRemove = true;
        await(store().save(TavixCredentials("bob", "Pw2bob")));
        await(store().save(TavixCredentials("carl", "Pw3carl")));
        QCOMPARE(secrets->entries, (Entries{{"anna", "Pw1anna"}, {"bob", "Pw2bob"},
                                            {"carl", "Pw3carl"}}));
        // The leftover entries are never offered; the login saved last is the one that counts.
        QCOMPARE(shown(await(store().read())), "carl/Pw3carl");

        // A leftover user who logs in again keeps the entry; the others go at the next save.
        secrets->refuseRemove = false;
        // The names still to be deleted must outlast the run, so they have to come from the
        // preferences.
        config->startLaterRun();
        // "bob" is himself waiting for deletion. He must be taken off that list, or his new
        // password would go too; "anna" and "carl" are deleted, and "Pw4bob" stays.
        await(store().save(TavixCredentials("bob", "Pw4bob")));
        QCOMPARE(secrets->entries, (Entries{{"bob", "Pw4bob"}}));
        // Once no deletion is outstanding, the list yields no value at all.
        QVERIFY(!await(preferences.readTextList(CredentialStore::leftoverUsersKey)));
        QCOMPARE(shown(await(store().read())), "bob/Pw4bob");
    }

    // A logout whose keyring step failed, tried again: the retry deletes the old password
    // although the user name went with the first try (also in a later run, and with an earlier
    // user's leftover entry). A keyring that still refuses does not block the retry: the entry
    // stays noted, and the next clear or save deletes it.
    void clearRetriedAfterARefusalDeletesThePassword_data()
    {
        QTest::addColumn<bool>("laterRun");
        QTest::addColumn<bool>("earlierUser");
        QTest::addColumn<bool>("stillRefused");
        QTest::newRow("retried at once") << false << false << false;
        QTest::newRow("retried in a later run") << true << false << false;
        QTest::newRow("with an earlier user's leftover") << false << true << false;
        QTest::newRow("retried while the keyring still refuses") << false << false << true;
    }

    void clearRetriedAfterARefusalDeletesThePassword()
    {
        QFETCH(bool, laterRun);
        QFETCH(bool, earlierUser);
        QFETCH(bool, stillRefused);

        // Removal is refused before "anna" is saved, so the entry of "bob" cannot be deleted and
        // becomes the earlier leftover.
        if (earlierUser) {
            await(store().save(TavixCredentials("bob", "Pw2bob")));
            secrets->refuseRemove = true;
        }
        await(store().save(TavixCredentials("anna", "Pw1anna")));
        // Set after the save, so in the rows without an earlier user the clear below is the first
        // to meet the refusal.
        secrets->refuseRemove = true;
        // The first clear must report the refusal, so the caller learns that the password is still
        // in the keyring.
        const auto failure = failureOf(store().clear());
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
        QVERIFY(secrets->entries.contains("anna"));
        // Not offered any more, though the keyring still holds it.
        QCOMPARE(shown(await(store().read())), "nothing");

        secrets->refuseRemove = stillRefused;
        if (laterRun)
            config->startLaterRun();
        await(store().clear());
        // The second clear passed although "anna" could not be deleted. Her name must still be
        // noted, or the third clear would not know which entry to remove.
        if (stillRefused) {
            QVERIFY(secrets->entries.contains("anna"));
            secrets->refuseRemove = false;
            await(store().clear());
        }
        QCOMPARE(secrets->entries, Entries{});
        QVERIFY(!await(preferences.readTextList(CredentialStore::leftoverUsersKey)));
        QVERIFY(!await(preferences.readText(CredentialStore::usernameKey)));
    }

    // A locked or missing keyring: the failure reaches the caller with its own text, and the
    // password lands nowhere else.
    void unavailableSecretStore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<QVariant>("oldPassword");

        const QVariant none;
        QTest::newRow("save") << "save" << none << none;
        QTest::newRow("save over a remembered login") << "save" << QVariant("bob") << none;
        QTest::newRow("read of a remembered login") << "read" << QVariant("anna") << none;
        // The old password is the same text that the save rows use, which matters for the file
        // check at the end of the test.
        QTest::newRow("read that would move the old key")
            << "read" << QVariant("anna") << QVariant("Pw1anna");
        QTest::newRow("clear") << "clear" << QVariant("anna") << none;
    }

    void unavailableSecretStore()
    {
        QFETCH(QString, operation);
        QFETCH(QVariant, user);
        QFETCH(QVariant, oldPassword);

        remember(user, oldPassword, {});
        secrets->unavailable = true;
        // An operation that is neither "save" nor "read" is taken as "clear".
        const auto failure =
            operation == "save" ? failureOf(store().save(TavixCredentials("anna", "Pw1anna")))
            : operation == "read" ? failureOf(store().read())
                                  : failureOf(store().clear());
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
        QCOMPARE(failure->message, MemorySecretStore::unavailableText);
        // Holds for the move as well: the failed read must not leave a half-finished entry behind.
        QVERIFY(secrets->entries.isEmpty());
        // An old password stays where it was until the secret store can take it.
        QCOMPARE(hasOldKey(), !oldPassword.isNull());
        // In the row with an old password, the configuration rightly still contains "Pw1anna", so
        // the files are searched in the other rows only.
        if (oldPassword.isNull())
            expectNoFileContains({"Pw1anna"});
    }

    // Without a remembered user name, read() must answer before it turns to the secret store; a
    // call to the unavailable store would end in a failure instead of "nothing".
    void readOnFirstStartNeedsNoSecretStore()
    {
        secrets->unavailable = true;
        QCOMPARE(shown(await(store().read())), "nothing");
    }

    // The user name is stored first, so a folder that cannot be written stops save before the
    // password goes anywhere.
    void unwritableConfigFailsSave()
    {
        config->makeUnreachable();
        const auto failure = failureOf(store().save(TavixCredentials("anna", "Pw1anna")));
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
        QVERIFY(secrets->entries.isEmpty());
        // A configuration that cannot be reached reads as no login, not as an error.
        QCOMPARE(shown(await(store().read())), "nothing");
        expectNoFileContains({"Pw1anna"});
    }

    // A user name of the wrong type cannot be read as a login, but neither blocks saving a new
    // one nor forgetting it.
    void userNameOfTheWrongType()
    {
        // QSettings reads an unquoted comma as a separator, so this value arrives as a list of two
        // texts and not as a user name.
        config->writeRaw("[General]\ntavix.username=a, b\n");
        const auto failure = failureOf(store().read());
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
        await(store().clear());
        QCOMPARE(shown(await(store().read())), "nothing");

        // This time the value is a byte array. The save has to get past an earlier user name that
        // it cannot read as text and replace it.
        config->writeRaw("[General]\ntavix.username=@ByteArray(anna)\n");
        config->startLaterRun();
        await(store().save(TavixCredentials("bob", "Pw2bob")));
        QCOMPARE(shown(await(store().read())), "bob/Pw2bob");
    }

    // The screens create their stores without arguments; their tests swap the default.
    void defaultSecretStoreCanBeReplaced()
    {
        setDefaultSecretStore(secrets);
        await(CredentialStore().save(TavixCredentials("anna", "Pw1anna")));
        // Put back before the checks, because a failed QCOMPARE leaves the test at once and would
        // skip this line.
        setDefaultSecretStore(nullptr);
        QCOMPARE(secrets->entries, (Entries{{"anna", "Pw1anna"}}));
        // Looks at the type alone and calls nothing on the store, so the machine's own keyring is
        // not used.
        QVERIFY(dynamic_cast<KeychainSecretStore *>(defaultSecretStore().get()));
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "test_credential_store.moc"
