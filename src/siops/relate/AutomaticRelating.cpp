/*
 * Fills the empty SIOPS codes of a relating tab by prefix searches in a code list. eachUncoded
 * walks the tab and asks a per-record lambda for a code. The expense and revenue lambdas build a
 * prefix and shorten it through searchShortening, which calls firstFillableCode; its
 * Locate-then-walk search needs the list in CODIGO order.
 */
#include "siops/relate/AutomaticRelating.h"

#include "data/GeneralRoutines.h"
#include "dataset/ClientDataSet.h"
#include "siops/common/SiopsRowKind.h"
#include "dataset/DetachedControls.h"

namespace {

const QString kCode = QStringLiteral("CONTA_SIOPS_2016");
const QString kCodeField = QStringLiteral("CODIGO");

// Walks the tab's records without a code and gives each the code that codeFor
// finds for it, when it finds one. Returns how many got one.
int eachUncoded(ClientDataSet &tab, ClientDataSet &list, const std::function<QString()> &codeFor)
{
    // Locate followed by Next sees every row sharing a prefix only when the list is sorted by
    // code, so the index is set once here for the whole walk.
    if (list.Active() && list.IndexFieldNames().compare(kCodeField, Qt::CaseInsensitive) != 0)
        list.setIndexFieldNames(kCodeField);
    int related = 0;
    const DetachedControls detached(tab);
    Field &code = tab.FieldByName(kCode);
    for (tab.First(); !tab.Eof(); tab.Next()) {
        // Records that already have a code are skipped, so a second pass leaves what the first one
        // filled.
        if (!code.AsString().isEmpty())
            continue;
        const QString found = codeFor();
        if (found.isEmpty())
            continue;
        tab.Edit();
        code.setAsString(found);
        tab.Post();
        ++related;
    }
    tab.First();
    return related;
}

// The first fillable code for prefix, then for prefix shortened one character at a time, tries times at most.
QString searchShortening(ClientDataSet &list, const QString &prefix, int tries)
{
    for (int i = 0; i < tries; ++i) {
        const qsizetype length = prefix.size() - i;
        // For example, prefix "3319" with four tries looks up "3319", "331", "33" and "3". Any
        // tries beyond the prefix's length use the empty prefix.
        const QString found = AutomaticRelating::firstFillableCode(list, length > 0 ? prefix.left(length) : QString());
        if (!found.isEmpty())
            return found;
    }
    return {};
}

}

QString AutomaticRelating::firstFillableCode(ClientDataSet &list, const QString &prefix)
{
    if (!list.Active())
        return {};
    LocateOptions options;
    options.partialKey = true;
    if (!list.Locate(kCodeField, prefix, options))
        return {};
    Field &code = list.FieldByName(kCodeField);
    Field &marker = list.FieldByName(QStringLiteral("LINHA"));
    // The walk stops at the first code that no longer begins with prefix, so rows past the
    // matching block are never inspected.
    for (; !list.Eof() && code.AsString().startsWith(prefix); list.Next()) {
        if (SiopsRowKind::mayFillEmptyCode(marker.AsString()))
            return code.AsString();
    }
    return {};
}

int AutomaticRelating::expense(ClientDataSet &tab, ClientDataSet &list)
{
    Field &catec = tab.FieldByName(QStringLiteral("CATEC"));
    return eachUncoded(tab, list, [&] { return searchShortening(list, RetiraPontos(catec.AsString()), 9); });
}

int AutomaticRelating::revenue(ClientDataSet &tab, ClientDataSet &list, const Correlation &correlation)
{
    Field &codre = tab.FieldByName(QStringLiteral("CODRE"));
    return eachUncoded(tab, list, [&] {
        QString current = RetiraPontos(codre.AsString());
        const bool seven = current.startsWith(QLatin1Char('7'));
        if (seven)
            current[0] = QLatin1Char('1');
        QString older;
        for (QString prefix = current; !prefix.isEmpty(); prefix.chop(1)) {
            if (const std::optional<QString> found = correlation(prefix)) {
                older = *found;
                break;
            }
        }
        // A "7" account with no correlation match still searches "7" alone, because older was
        // empty. Any other unmatched account gets zero tries and no code.
        if (seven)
            older = QStringLiteral("7") + older.mid(1);
        return searchShortening(list, older, static_cast<int>(older.size()));
    });
}
