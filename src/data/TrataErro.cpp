#include "data/TrataErro.h"

#include <QCoreApplication>

#include "data/Caminhos.h"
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

const QString kMeru = QStringLiteral("MERU");

// Lets the screen behind repaint before the next box.
void show(const QString &caption, const QString &text, MessageIcon icon)
{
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
    const IniFile ini(CaminhoMeruIni());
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
    connection.setDatabase(RetornaCaminho(QStringLiteral("B")) + NomeBaseAno(ano));
}

QString configValue(db::Connection &connection, const char *parametro)
{
    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT A.* FROM CONFIG_MERU A WHERE A.modulo = 'CONTAS' AND A.parametro = '%1' ")
                     .arg(QLatin1String(parametro)));
    query.open();
    const QString value = query.next() ? query.value(QStringLiteral("VALOR")).toString().trimmed() : QString();
    query.close();
    return value;
}

class Tratamento
{
public:
    explicit Tratamento(const QString &msg)
        : m_msg(msg)
        , m_upper(text::upperAscii(msg))
    {}

    bool run()
    {
        unicoDetalhamento();
        const bool deadlock = m_upper.contains(QLatin1String("DEADLOCK"));
        if (deadlock) {
            warningBox(
                QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir "
                               "o problema entre em contato com seu representante ou suporte técnico, informando "
                               "o problema abaixo.\r\rDescrição do problema: \r")
                + m_msg);
            m_result = true;
        }
        checagem();
        chaveEstrangeira();
        chavePrimaria();
        campoObrigatorio();
        campoNaoEncontrado();
        bancoBloqueado();
        conexaoPerdida();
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
    QString trecho(qsizetype index) const
    {
        const qsizetype quote = m_msg.indexOf(QLatin1Char('"'), index);
        return QLatin1Char('\n') + m_msg.mid(index, quote < 0 ? -1 : quote - index + 1);
    }

    void unicoDetalhamento()
    {
        if (!(has("UNQ1_DESCON_DETALHE") && has("_RECEIT_DESCON_DETALHE") && has("_DESCSUB") && has("_SUBORD")))
            return;
        try {
            db::Connection connection;
            configure(connection);
            connection.open();
            const QString receitaDetalhe = configValue(connection, "RECEITA_DETALHE");
            const QString ctaPagDesco = configValue(connection, "CTA_PAG_DESCO");
            if (receitaDetalhe == QLatin1String("N") || ctaPagDesco == QLatin1String("N")) {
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

    void checagem()
    {
        const qsizetype at = m_upper.indexOf(QLatin1String("VALOR_MENOR_ANULADO"));
        if (at < 0)
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                                "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
                 + trecho(at));
        m_result = true;
    }

    void chaveEstrangeira()
    {
        const qsizetype at = m_upper.indexOf(QLatin1String("FK_"));
        if (at < 0)
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
                 + trecho(at));
        m_result = true;
    }

    void chavePrimaria()
    {
        if (!has("UNIQUE INDEX") && !has("PK_"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                "cancelada.\r")
                 + m_upper);
        m_result = true;
    }

    void campoObrigatorio()
    {
        if (!has("MUST HAVE A VALUE"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
        m_result = true;
    }

    void campoNaoEncontrado()
    {
        if (!has("COLUMN UNKNOWN"))
            return;
        errorBox(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                "Atualização do QUADREL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                                "Anterior\r\rErro Campo Não Encontrado:")
                 + m_upper);
        m_result = true;
    }

    void bancoBloqueado()
    {
        // The accented letters stay lower case after the upper-casing.
        if (!m_upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
            && !m_upper.contains(QStringLiteral("FALHA CATASTRóFICA")))
            return;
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
            const QString bloqBanco = column("BLOQBANCO");
            const QString bloqNome = column("BLOQNOME");
            const QString bloqMsg = column("BLOQMSG");
            query.close();
            connection.close();
            if (bloqBanco == QLatin1String("S"))
                errorBox(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                        "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                        "bloqueio: ")
                         + bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + bloqMsg
                         + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro:") + m_msg);
            else
                errorBox(m_msg);
            m_result = true;
        } catch (...) {
            // Without the settings the generic box at the end still shows the text.
            m_result = false;
        }
    }

    // The connection attaches anew at its next use (db::Connection), so trying again is the advice.
    void conexaoPerdida()
    {
        if (!db::DbError::connectionLostText(m_msg))
            return;
        errorBox(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m_msg);
        m_result = true;
    }

    const QString m_msg;
    const QString m_upper;
    bool m_result = false;
};

}

bool TrataErro(const QString &Msg)
{
    return Tratamento(Msg).run();
}
