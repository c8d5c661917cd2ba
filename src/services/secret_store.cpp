/*
 * Reads, writes and deletes secrets in the system keyring through QtKeychain jobs, each operation
 * returning a QFuture. An operation builds its job and hands it to run(), which starts it and,
 * once it has finished, lets the operation's callback give the promise a result or, through
 * failOn(), a StoreError. Apart from that, one slot shared by the whole process holds the default
 * store, which is made on first request and can be replaced.
 */
#include "services/secret_store.h"

#include <qt6keychain/keychain.h>

namespace tavix {

namespace {

// Our own words: QtKeychain's error strings come from the backend and may name the entry.
Wording reasonOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return Errors::tr("the keyring is locked or refused access.");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Errors::tr("no system keyring is available.");
    case QKeychain::CouldNotDeleteEntry:
        return Errors::tr("the keyring refused to delete the entry.");
    default:
        return Errors::tr("the keyring could not be reached or did not answer properly.");
    }
}

// Starts job; finish gives the promise its value or, through failOn, its failure.
template <typename T, typename Finish>
QFuture<T> run(QKeychain::Job *job, const QString &account, Finish finish)
{
    // The promise has to outlive this function until the job finishes, and a QPromise cannot be
    // copied, so the callback shares ownership of it.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();

    // The job deletes itself after finishing, so callers neither keep nor delete it, and the
    // callback must not hold on to it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, finish](QKeychain::Job *done) {
        finish(*promise, done);
        // Needed after a failure as well as a success: without it the future would not become
        // finished.
        promise->finish();
    });
    job->start();
    return future;
}

template <typename T> void failOn(QPromise<T> &promise, const char *doing, QKeychain::Error error)
{
    // Thrown and caught on the spot, because std::current_exception() needs an exception being
    // handled; nothing escapes from here. The text in doing was only marked for translation by the
    // caller and is translated now.
    try {
        throw StoreError(Wording(QStringLiteral("%1: %2")).arg(Errors::tr(doing), reasonOf(error)));
    } catch (...) {
        promise.setException(std::current_exception());
    }
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QFuture<std::optional<QString>> KeychainSecretStore::read(const QString &account)
{
    using Result = std::optional<QString>;
    return run<Result>(new QKeychain::ReadPasswordJob(m_service), account,
                       [](QPromise<Result> &promise, QKeychain::Job *done) {
        // A missing entry is an answer, not a failure, and yields an empty optional. The cast
        // holds because run() passes back the very job created above.
        if (done->error() == QKeychain::NoError)
            promise.addResult(static_cast<QKeychain::ReadPasswordJob *>(done)->textData());
        else if (done->error() == QKeychain::EntryNotFound)
            promise.addResult(std::nullopt);
        else
            failOn(promise,
                   QT_TRANSLATE_NOOP("Errors",
                                     "The password could not be read from the system keyring"),
                   done->error());
    });
}

QFuture<void> KeychainSecretStore::write(const QString &account, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    return run<void>(job, account, [](QPromise<void> &promise, QKeychain::Job *done) {
        // Success needs no action here, as a void promise has no value and run() finishes it.
        if (done->error() != QKeychain::NoError)
            failOn(promise,
                   QT_TRANSLATE_NOOP("Errors",
                                     "The password could not be stored in the system keyring"),
                   done->error());
    });
}

QFuture<void> KeychainSecretStore::remove(const QString &account)
{
    return run<void>(new QKeychain::DeletePasswordJob(m_service), account,
                     [](QPromise<void> &promise, QKeychain::Job *done) {
        if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
            failOn(promise,
                   QT_TRANSLATE_NOOP("Errors",
                                     "The password could not be removed from the system keyring"),
                   done->error());
    });
}

namespace {

// A static inside a function is built on first use, so the slot does not depend on the
// initialisation order of other globals.
std::shared_ptr<SecretStore> &defaultStoreSlot()
{
    static std::shared_ptr<SecretStore> store;
    return store;
}

} // namespace

std::shared_ptr<SecretStore> defaultSecretStore()
{
    auto &slot = defaultStoreSlot();
    // Empty at first and after setDefaultSecretStore(nullptr); either way the next request makes a
    // new keyring store.
    if (!slot)
        slot = std::make_shared<KeychainSecretStore>();
    return slot;
}

void setDefaultSecretStore(std::shared_ptr<SecretStore> store)
{
    // Whoever already holds the former store keeps it alive and goes on using it; later requests
    // get the new one.
    defaultStoreSlot() = std::move(store);
}

} // namespace tavix
