/*
 * Builds Firebird SQL scripts that install commit-time traps keyed to a per-transaction context
 * flag. The mark() trigger sets the flag in any transaction that updates the named table, and each
 * ON TRANSACTION COMMIT trigger acts only when kMarked holds, so other transactions commit
 * untouched. refusal() or wait() is run once on a database before the code under test runs.
 * liftRefusal(), holdGate() and waitingCommits() are then run from other connections to release or
 * watch the trap.
 */
#include "siops/relate/CommitTraps.h"

namespace CommitTraps {

namespace {

// Marks the transactions that update the table, for the commit trigger.
QString mark(const QString &table)
{
    // The trigger name is fixed, so refusal() and wait() cannot both be installed on one database:
    // the second CREATE TRIGGER would clash with the first.
    return QStringLiteral("CREATE TRIGGER T_COMMIT_TRAP_MARK FOR %1 AFTER UPDATE AS DECLARE N INTEGER; BEGIN "
                          "N = RDB$SET_CONTEXT('USER_TRANSACTION', 'COMMIT_TRAP', '1'); END")
        .arg(table);
}

// The flag lives in USER_TRANSACTION context and ends with its transaction, so a transaction that
// never updated the table sees NULL, and the test is not true.
const QString kMarked = QStringLiteral("RDB$GET_CONTEXT('USER_TRANSACTION', 'COMMIT_TRAP') = '1'");

}

QStringList refusal(const QString &table)
{
    // The table and its row come before the commit trigger, whose body refers to them.
    return {QStringLiteral("CREATE TABLE COMMIT_REFUSED (X INTEGER)"),
            QStringLiteral("INSERT INTO COMMIT_REFUSED VALUES (1)"),
            QStringLiteral("CREATE EXCEPTION E_COMMIT_REFUSED 'commit recusado pelo teste'"), mark(table),
            QStringLiteral("CREATE TRIGGER T_COMMIT_REFUSED ON TRANSACTION COMMIT AS BEGIN IF (%1 AND EXISTS "
                           "(SELECT 1 FROM COMMIT_REFUSED)) THEN EXCEPTION E_COMMIT_REFUSED; END")
                .arg(kMarked)};
}

QString liftRefusal()
{
    return QStringLiteral("DELETE FROM COMMIT_REFUSED");
}

QStringList wait(const QString &table)
{
    // The gate row starts at 0. The trigger's UPDATE on it blocks while holdGate's transaction
    // keeps the row locked. The COMMIT_WAITING insert runs autonomously, so other connections see
    // it while the commit is still blocked.
    return {QStringLiteral("CREATE TABLE COMMIT_GATE (X INTEGER)"),
            QStringLiteral("INSERT INTO COMMIT_GATE VALUES (0)"),
            QStringLiteral("CREATE TABLE COMMIT_WAITING (X INTEGER)"), mark(table),
            QStringLiteral("CREATE TRIGGER T_COMMIT_WAIT ON TRANSACTION COMMIT AS BEGIN IF (%1) THEN BEGIN "
                           "IN AUTONOMOUS TRANSACTION DO INSERT INTO COMMIT_WAITING VALUES (1); "
                           "UPDATE COMMIT_GATE SET X = X + 1; END END")
                .arg(kMarked)};
}

QString holdGate()
{
    return QStringLiteral("UPDATE COMMIT_GATE SET X = X + 1");
}

QString waitingCommits()
{
    return QStringLiteral("SELECT COUNT(*) FROM COMMIT_WAITING");
}

}
