#pragma once

#include <QString>
#include <QStringList>

// Statements that put a trap into the commit of a save on an accounting
// database: a transaction that updated the given table (TABCATEC, DESDIS...)
// meets, as it commits, either a refusal or a wait. Other transactions commit
// as usual.
namespace CommitTraps {

// The commit fails with "commit recusado pelo teste" while COMMIT_REFUSED holds a row (it holds one at first).
QStringList refusal(const QString &table);
// Ends the refusal: later commits go through.
QString liftRefusal();

// The commit first records itself in COMMIT_WAITING (in a transaction of its
// own, committed at once) and then updates the one row of COMMIT_GATE: it
// waits there for as long as another transaction holds that row.
QStringList wait(const QString &table);
QString holdGate();       // run by the other transaction, which keeps it uncommitted
QString waitingCommits(); // a count of the commits that reached the gate

}
