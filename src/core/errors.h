#pragma once

#include "core/wording.h"

#include <QException>
#include <QString>

// As Q_DECLARE_TR_FUNCTIONS(context), but tr() gives a Wording, translated when it is read.
// scripts/translations tells lupdate to read it as Q_DECLARE_TR_FUNCTIONS.
#define TAVIX_DECLARE_TR_FUNCTIONS(context)                                                        \
public:                                                                                            \
    static ::tavix::Wording tr(const char *source) { return {#context, source}; }                  \
                                                                                                   \
private:

namespace tavix {

// The context of our error texts in the catalogues: Errors::tr("...") wherever a failure is
// worded, whichever layer or class words it.
class Errors
{
    TAVIX_DECLARE_TR_FUNCTIONS(Errors)
};

// Every failure that reaches a screen is one of these. Its text form is message() alone: the
// screens show it unchanged, so a message must never carry an address, user name or password.
class TavixError : public QException
{
public:
    explicit TavixError(Wording message) : m_message(std::move(message)) {}
    // In the language in force.
    QString message() const { return m_message.toString(); }
    // For a screen that shows the failure for a while: read again after a language switch.
    const Wording &wording() const { return m_message; }
    const char *what() const noexcept override { return "TavixError"; }
    void raise() const override { throw *this; }
    TavixError *clone() const override { return new TavixError(*this); }

private:
    Wording m_message;
};

#define TAVIX_ERROR_KIND(Name)                                                                     \
    class Name : public TavixError                                                                 \
    {                                                                                              \
    public:                                                                                        \
        using TavixError::TavixError;                                                              \
        void raise() const override { throw *this; }                                               \
        Name *clone() const override { return new Name(*this); }                                   \
    };

// A failure that the panel client detected itself, with a finished user-facing text.
TAVIX_ERROR_KIND(XtreamApiException)
// No complete answer within the time limit.
TAVIX_ERROR_KIND(TimeoutError)
// A body that is not valid in its charset, or not JSON.
TAVIX_ERROR_KIND(FormatError)
// Connection failures and use of a closed client.
TAVIX_ERROR_KIND(TransportError)
// The preference store or the secret store failed.
TAVIX_ERROR_KIND(StoreError)

#undef TAVIX_ERROR_KIND

} // namespace tavix
