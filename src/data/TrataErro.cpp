/*
 * Turns a database error text into one or more message boxes and always returns true. TrataErro
 * builds an ErrorTranslation, whose run asks every check in a fixed order; each check that
 * recognises a phrase in the upper-cased text shows its box and sets m_result, and if none did, a
 * generic box shows the text. Two checks open a separate connection, set up by configure, to read
 * settings before choosing their box. A deadlock shows a warning first and ends the program after
 * all the other boxes.
 */
#include "data/TrataErro.h"

#include <QCoreApplication>

#include "data/InstallationPaths.h"
#include "data/BaseDados.h"
#include "data/TextUtil.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/ApplicationControl.h"
#include "platform/ExecutableInfo.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace {

// Section name for every key this file reads from the ini file.
const QString kMeru = QStringLiteral("MERU");

// Lets the screen behind repaint before the next box.
void show(const QString &caption, const QString &text, MessageIcon icon)
{
    // processEvents runs before every box of this file.
    QCoreApplication::processEvents();
    showMessage(caption, text, icon);
}

void warningBox(const QString &text)
{
    show(QStringLiteral("Atenção"), text, MessageIcon::Warning);
}

void errorBox(const QString &text)
{
    show(QStringLiteral("Erro"), text, MessageIcon::Error);
}

// A connection of its own to the year's database, with the settings of the test connection.
void configure(db::Connection &connection)
{
    // Missing keys read as empty: with no DLL entry the default library names are used, and Ano is
    // passed to YearDatabaseName as read.
    const IniFile ini(MeruIniPath());
    const QString ano = ini.readString(kMeru, QStringLiteral("Ano"), QString());
    const QString dll = ini.readString(kMeru, QStringLiteral("DLL"), QString());
    connection.setParam(QStringLiteral("ConnectionName"), QStringLiteral("FBConnection"));
    if (dll.isEmpty()) {
        connection.setParam(QStringLiteral("VendorLib"), QStringLiteral("fbclient.dll"));
        connection.setParam(QStringLiteral("LibraryName"), QStringLiteral("dbxfb.dll"));
    } else {
        connection.setParam(QStringLiteral("VendorLib"), dll);
        connection.setParam(QStringLiteral("LibraryName"), ExecutableInfo::folder() + QStringLiteral("dbxfb.dll"));
    }
    // The database path joins the folder RetornaCaminho gives for "B" with the file name
    // YearDatabaseName gives for the year.
    connection.setDatabase(RetornaCaminho(QStringLiteral("B")) + YearDatabaseName(ano));
}

QString configValue(db::Connection &connection, const char *parameter)
{
    db::Query query(connection);
    // The parameter is put into the literal by arg; the shown callers pass only fixed names. The
    // rows come from module 'CONTAS'.
    query.setSql(QStringLiteral("SELECT A.* FROM CONFIG_MERU A WHERE A.modulo = 'CONTAS' AND A.parametro = '%1' ")
                     .arg(QLatin1String(parameter)));
    query.open();
    // Only the first row is read; no row gives an empty value.
    const QString value = query.next() ? query.value(QStringLiteral("VALOR")).toString().trimmed() : QString();
    query.close();
    return value;
}

class ErrorTranslation
{
public:
    // m_upper is upperAscii of m_msg, so both have the same length and an index found in m_upper
    // points at the same character of m_msg.
    explicit ErrorTranslation(const QString &msg)
        : m_msg(msg)
        , m_upper(text::upperAscii(msg))
    {}

    bool run()
    {
        // The checks do not exclude each other: every one runs, so one text can produce several
        // boxes.
        uniqueDetail();
        const bool deadlock = m_upper.contains(QLatin1String("DEADLOCK"));
        if (deadlock) {
            warningBox(
                QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir "
                               "o problema entre em contato com seu representante ou suporte técnico, informando "
                               "o problema abaixo.\r\rDescrição do problema: \r")
                + m_msg);
            m_result = true;
        }
        checkConstraint();
        foreignKey();
        primaryKey();
        requiredField();
        fieldNotFound();
        databaseLocked();
        connectionLost();
        // Since this branch sets m_result, run always returns true.
        if (!m_result) {
            errorBox(QStringLiteral("Ocorreram Problemas...\r") + m_msg);
            m_result = true;
        }
        // Asked last, so the boxes that follow the deadlock's for the same text are still shown.
        if (deadlock)
            ApplicationControl::terminate();
        return m_result;
    }

private:
    bool has(const char *fragment) const { return m_upper.contains(QLatin1String(fragment)); }

    // A line feed, then Msg as received from index on, up to and including the first double quote.
    QString excerpt(qsizetype index) const
    {
        // Searches m_msg from an index found in m_upper, which works because the two texts line up
        // character by character; without a double quote the rest of the text is taken.
        const qsizetype quote = m_msg.indexOf(QLatin1Char('"'), index);
        return QLatin1Char('\n') + m_msg.mid(index, quote < 0 ? -1 : quote - index + 1);
    }

    void uniqueDetail()
    {
        // All four constraint fragments must be present before any setting is read.
        if (!(has("UNQ1_DESCON_DETALHE") && has("_RECEIT_DESCON_DETALHE") && has("_DESCSUB") && has("_SUBORD")))
            return;
        try {
            db::Connection connection;
            configure(connection);
            connection.open();
            const QString revenueDetail = configValue(connection, "RECEITA_DETALHE");
            const QString discountAccount = configValue(connection, "CTA_PAG_DESCO");
            // Either setting equal to "N" shows the detail box; any other value, or an empty one
            // for a missing row, leaves the text to the later checks.
            if (revenueDetail == QLatin1String("N") || discountAccount == QLatin1String("N")) {
                warningBox(QStringLiteral(
                               "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                               "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                               "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta "
                               "Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre "
                               "independente do Detalhamento da Conta Corrente possuir data de encerramento. \r\r"
                               "Descrição do problema: \r")
                           + m_msg);
                m_result = true;
            }
        } catch (...) {
            // Without the settings the generic box at the end still shows the text.
            m_result = false;
        }
    }

    void checkConstraint()
    {
        // The match is found in the upper-cased text and the excerpt from that spot is shown.
        const qsizetype at = m_upper.indexOf(QLatin1String("VALOR_MENOR_ANULADO"));
        if (at < 0)
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                                "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
                 + excerpt(at));
        m_result = true;
    }

    void foreignKey()
    {
        // Any "FK_" in the text counts, and the excerpt starts at it.
        const qsizetype at = m_upper.indexOf(QLatin1String("FK_"));
        if (at < 0)
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
                 + excerpt(at));
        m_result = true;
    }

    void primaryKey()
    {
        // Either fragment is enough; the box shows the upper-cased text, not the original.
        if (!has("UNIQUE INDEX") && !has("PK_"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                "cancelada.\r")
                 + m_upper);
        m_result = true;
    }

    void requiredField()
    {
        if (!has("MUST HAVE A VALUE"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
        m_result = true;
    }

    void fieldNotFound()
    {
        if (!has("COLUMN UNKNOWN"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                "Atualização do QUADREL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                                "Anterior\r\rErro Campo Não Encontrado:")
                 + m_upper);
        m_result = true;
    }

    void databaseLocked()
    {
        // The accented letters stay lower case after the upper-casing.
        if (!m_upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
            && !m_upper.contains(QStringLiteral("FALHA CATASTRóFICA")))
            return;
        // Settings come from the first CADCLI row; with no row all three are empty.
        try {
            db::Connection connection;
            configure(connection);
            connection.open();
            db::Query query(connection);
            query.setSql(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            query.open();
            const bool hasRow = query.next();
            const auto column = [&](const char *name) {
                return hasRow ? query.value(QLatin1String(name)).toString() : QString();
            };
            const QString lockFlag = column("BLOQBANCO");
            const QString lockUser = column("BLOQNOME");
            const QString lockMessage = column("BLOQMSG");
            query.close();
            connection.close();
            // Only a flag of exactly "S" shows who locked the database and why; otherwise the
            // original text is shown alone.
            if (lockFlag == QLatin1String("S"))
                errorBox(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                        "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                        "bloqueio: ")
                         + lockUser + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + lockMessage
                         + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro:") + m_msg);
            else
                errorBox(m_msg);
            // A failure anywhere above clears m_result, including a true set by earlier checks, so
            // the generic box at the end then follows.
            m_result = true;
        } catch (...) {
            // Without the settings the generic box at the end still shows the text.
            m_result = false;
        }
    }

    // The connection attaches anew at its next use (db::Connection), so trying again is the advice.
    void connectionLost()
    {
        // Recognising lost-connection texts is left to db::DbError, the same test the application
        // handler falls back on.
        if (!db::DbError::connectionLostText(m_msg))
            return;
        errorBox(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m_msg);
        m_result = true;
    }

    // m_msg is the text as received, for display; m_upper is for matching; m_result records
    // whether any box was shown.
    const QString m_msg;
    const QString m_upper;
    bool m_result = false;
};

}

bool TrataErro(const QString &Msg)
{
    // The translation object lives only for this call, so no state carries over between errors.
    return ErrorTranslation(Msg).run();
}
