/*
 * Builds one tab's data for the relating dialog from its page. The field definitions, grid
 * columns, key fields, sort order and SQL statement all differ between revenue, expense and
 * deduction. The constructor wires the provider to the connection and the dataset to the provider
 * but does not open the dataset. load closes the dataset and opens it again with the page's
 * statement, and createGrid places a grid over that dataset on a sheet. The field-name accessors
 * let shared code treat the three pages alike.
 */
#include "siops/relate/RelatingTab.h"

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "data/BaseDados.h"
#include "data/GeneralRoutines.h"
#include "platform/SilentAbort.h"
#include "siops/common/SiopsCodeList.h"

namespace {

const QString kCode = QStringLiteral("CONTA_SIOPS_2016");
const QString kFormatted = QStringLiteral("CONTA_SIOPS_FORMATADO");

// Returns a copy marked read-only; the definition passed in by value is left as it was.
FieldDef readOnly(FieldDef def)
{
    def.readOnly = true;
    return def;
}

// Revenue and deduction wrap their identifying and name fields in readOnly, while expense does
// not. Only revenue and expense carry the calculated formatted code.
std::vector<FieldDef> fieldsOf(RelatingPage page)
{
    switch (page) {
    case RelatingPage::Revenue:
        return {FieldDef::text(kCode, 25), readOnly(FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer, true)),
                readOnly(FieldDef::text(QStringLiteral("CODRE"), 25, true)),
                readOnly(FieldDef::text(QStringLiteral("NOMRE"), 60, true)),
                FieldDef::calculated(kFormatted, FieldType::String, 20)};
    case RelatingPage::Expense:
        return {FieldDef::text(kCode, 25), FieldDef::text(QStringLiteral("CATEC"), 12),
                FieldDef::text(QStringLiteral("NOME"), 60, true),
                FieldDef::calculated(kFormatted, FieldType::String, 20)};
    case RelatingPage::Deduction:
        break;
    }
    // Deduction, reached through the break above, has no calculated field, which matches the
    // constructor giving it no OnCalcFields handler.
    return {FieldDef::text(QStringLiteral("CONTA_SIOPS"), 25),
            readOnly(FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer, true)),
            readOnly(FieldDef::text(QStringLiteral("CODRE_REF"), 25, true)),
            readOnly(FieldDef::text(QStringLiteral("NOMRE"), 60, true))};
}

std::vector<DataSetGrid::Column> columnsOf(RelatingPage page)
{
    // The first column is always the code, under the F2 caption and 114 pixels wide; only its
    // field name changes on the deduction page.
    const DataSetGrid::Column code{page == RelatingPage::Deduction ? QStringLiteral("CONTA_SIOPS") : kCode,
                                   QStringLiteral("Código SIOPS [F2]"), 114};
    switch (page) {
    case RelatingPage::Revenue:
        return {code,
                {QStringLiteral("FICHA"), QStringLiteral("FICHA"), 41},
                {QStringLiteral("CODRE"), QStringLiteral("CÓDIGO"), 88},
                {QStringLiteral("NOMRE"), QStringLiteral("DESCRIÇÃO"), 544}};
    case RelatingPage::Expense:
        return {code,
                {QStringLiteral("CATEC"), QStringLiteral("CÓDIGO"), 110},
                {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO"), 563}};
    case RelatingPage::Deduction:
        break;
    }
    return {code,
            {QStringLiteral("FICHA"), QStringLiteral("FICHA"), 41},
            {QStringLiteral("CODRE_REF"), QStringLiteral("CÓDIGO"), 88},
            {QStringLiteral("NOMRE"), QStringLiteral("DESCRIÇÃO"), 544}};
}

}

RelatingTab::RelatingTab(RelatingPage page, RelatingYear year, db::Connection &connection, const QString &dataSetName)
    : m_page(page)
    , m_year(year)
    , m_connection(connection)
    , m_provider(connection)
{
    // These keys pick the record to write back to: FICHA for revenue, CATEC for expense, and the
    // pair FICHA and CODRE_REF for deductions.
    m_provider.setKeyFields(page == RelatingPage::Revenue   ? QStringLiteral("FICHA")
                            : page == RelatingPage::Expense ? QStringLiteral("CATEC")
                                                            : QStringLiteral("FICHA;CODRE_REF"));
    m_dataSet.setName(dataSetName);
    m_dataSet.setProvider(&m_provider);
    // The field layout is set before any open, with persistent fields on.
    m_dataSet.FieldDefs() = fieldsOf(page);
    m_dataSet.setPersistentFields(true);
    if (page != RelatingPage::Expense) {
        // Expense rows keep the statement's ORDER BY T.CATEC; the other two pages are indexed by
        // their account column.
        m_dataSet.setIndexFieldNames(page == RelatingPage::Revenue ? QStringLiteral("CODRE")
                                                                   : QStringLiteral("CODRE_REF"));
        // No record can be inserted here; an edit of an empty tab would be one.
        m_dataSet.setBeforeInsert([](ClientDataSet &) { throw SilentAbort(); });
    }
    if (page != RelatingPage::Deduction) {
        m_dataSet.setOnCalcFields([](ClientDataSet &ds) {
            // Fills the formatted column from the stored code each time fields are calculated.
            ds.FieldByName(kFormatted).setAsString(FormataCodigo(ds.FieldByName(kCode).AsString(), 2017));
        });
    }
    // The statement is set here so the dataset can be opened at once; load sets it again before
    // each open.
    m_dataSet.setCommandText(statement(page));
}

RelatingTab::~RelatingTab() = default;

DataSetGrid *RelatingTab::createGrid(QWidget *sheet, const QString &objectName)
{
    // A second call replaces the grid, destroying the previous one through the unique_ptr.
    m_grid = std::make_unique<DataSetGrid>(m_dataSet, columnsOf(m_page), sheet);
    m_grid->setObjectName(objectName);
    m_grid->setTitleLook({Appearance::relatingTitleTop, Appearance::relatingTitleBottom, Appearance::relatingCaption,
                          Appearance::gridFixed});
    m_grid->setTitleFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    // The grid's own colour below its rows, not the sheet's it stands on.
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Colors::clWindow));
    // Base is set as well as Window, so the cells and the empty area under them share one colour.
    palette.setColor(QPalette::Base, ColorFromBGR(Colors::clWindow));
    m_grid->setPalette(palette);
    return m_grid.get();
}

QString RelatingTab::codeField() const
{
    return m_page == RelatingPage::Deduction ? QStringLiteral("CONTA_SIOPS") : kCode;
}

QString RelatingTab::accountField() const
{
    switch (m_page) {
    case RelatingPage::Revenue:
        return QStringLiteral("CODRE");
    case RelatingPage::Expense:
        return QStringLiteral("CATEC");
    case RelatingPage::Deduction:
        break;
    }
    return QStringLiteral("CODRE_REF");
}

QString RelatingTab::nameField() const
{
    return m_page == RelatingPage::Expense ? QStringLiteral("NOME") : QStringLiteral("NOMRE");
}

QString RelatingTab::listFile() const
{
    switch (m_page) {
    case RelatingPage::Revenue:
        return SiopsCodeList::Revenue2018;
    case RelatingPage::Expense:
        return SiopsCodeList::Expense2018;
    case RelatingPage::Deduction:
        break;
    }
    return SiopsCodeList::Revenue2016;
}

QString RelatingTab::pickerTitle() const
{
    return m_page == RelatingPage::Expense ? QStringLiteral("Lista de Códigos da Despesa do SIOPS")
                                           : QStringLiteral("Lista de Códigos da Receita do SIOPS");
}

QString RelatingTab::returnFields() const
{
    // Revenue records are found again by FICHA and CODRE together, expense records by CATEC, and
    // deduction records by CODRE_REF.
    return m_page == RelatingPage::Revenue ? QStringLiteral("FICHA;CODRE") : accountField();
}

QString RelatingTab::statement(RelatingPage page)
{
    switch (page) {
    case RelatingPage::Revenue:
        return QStringLiteral(
                   "SELECT    R.CONTA_SIOPS_2016,    R.FICHA,    R.CODRE,    RECTAB.NOMRE  FROM RECDIS R  INNER "
                   "JOIN RECTAB ON RECTAB.CODRE=R.CODRE WHERE    (R.EXTRA='N') AND ")
               + FILTRO_DEDUCAO_UF;
    case RelatingPage::Expense:
        return QStringLiteral(
            "SELECT T.CONTA_SIOPS_2016, T.CATEC, UPPER(T.NOME) AS NOME FROM TABCATEC AS T WHERE ( (EXISTS (SELECT Z.CATEC "
            "FROM DESDIS Z WHERE (Z.CATEGORIA = T.CATEGORIA) and (Z.GRUPO = T.GRUPO) and (Z.MODALIDADE = T.MODALIDADE) and "
            "(Z.ELEMENTO = T.ELEMENTO) and (Z.DESDOBRO = T.DESDOBRO) AND (NOT Z.EXTRA = 'S') AND (Z.FUNCAO = '10'))) or "
            "(EXISTS (SELECT Z.CATEC FROM DESPES Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE (Z.CATEGORIA = "
            "T.CATEGORIA) and (Z.GRUPO = T.GRUPO) and (Z.MODALIDADE = T.MODALIDADE) and (Z.ELEMENTO = T.ELEMENTO) and "
            "(Z.DESDOBRO = T.DESDOBRO) AND (NOT D.EXTRA = 'S') AND (D.FUNCAO = '10'))) ) ORDER BY T.CATEC");
    case RelatingPage::Deduction:
        break;
    }
    // Deductions come from RECORC_DEDUCOES joined to RECDIS and RECTAB. Only rows whose revenue is
    // not extra and whose CODRE_REF starts with 9510 are kept.
    return QStringLiteral(
        "SELECT D.CONTA_SIOPS, D.FICHA, D.CODRE_REF, T.NOMRE FROM RECORC_DEDUCOES D INNER JOIN RECDIS R "
        "ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (R.EXTRA = 'N') AND "
        "(SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510')");
}

void RelatingTab::load()
{
    // Closing first discards everything the dataset held, including codes not yet applied, before
    // the statement is set and the rows are read again.
    m_dataSet.Close();
    m_dataSet.setCommandText(statement(m_page));
    m_dataSet.Open();
}
