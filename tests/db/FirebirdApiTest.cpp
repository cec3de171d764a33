#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include <QScopeGuard>
#include <gtest/gtest.h>

#include "db/DbError.h"
#include "db/FbPtr.h"
#include "db/FirebirdApi.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace {

// The message of a status vector as the program shows it.
QString messageOf(const std::vector<ISC_STATUS> &vector)
{
    Firebird::IStatus *status = db::FirebirdApi::master()->getStatus();
    const auto dispose = qScopeGuard([status] { status->dispose(); });
    status->setErrors(reinterpret_cast<const intptr_t *>(vector.data()));
    return db::FirebirdApi::toError(status).message();
}

}

// A write refused by the system carries the system's own reason, in the
// locale's language and encoding, next to the server's lines.
TEST(FirebirdApiTest, TheSystemsReasonInsideAnErrorReadsAsWritten)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const auto restore = qScopeGuard([&previous] { std::setlocale(LC_ALL, previous.c_str()); });
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        GTEST_SKIP() << "no pt_BR.UTF-8 locale";
    const QString reason = QString::fromUtf8(std::strerror(EPERM));
    ASSERT_EQ(reason, QStringLiteral("Operação não permitida"));

    const QString message = messageOf({isc_arg_gds, isc_io_error, isc_arg_string, reinterpret_cast<ISC_STATUS>("write"),
                                       isc_arg_string, reinterpret_cast<ISC_STATUS>("/dados/MERU2019.FDB"), isc_arg_gds,
                                       isc_io_write_err, isc_arg_unix, EPERM, isc_arg_end});
    EXPECT_TRUE(
        message.contains(QStringLiteral("I/O error during \"write\" operation for file \"/dados/MERU2019.FDB\"")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(reason)) << message.toStdString();
}
