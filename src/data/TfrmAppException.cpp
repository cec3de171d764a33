/*
 * Turns uncaught exceptions into Portuguese message boxes. AppException sorts an exception by its
 * class, then datasetError or otherError matches fragments of its text against fixed phrases and
 * shows the box of the first match. A lost connection also triggers reconnect, which closes and
 * reopens the connection stored through setReopenedConnection in a static shared by every
 * instance. TraduzErroInterbase is a separate entry that looks a status code up in a fixed table.
 * InstalaTratamentoExcecao creates the global instance when there is none and hooks AppException
 * into the uncaught-exception handler; that instance's destructor clears the global again.
 */
#include "data/TfrmAppException.h"

#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <variant>
#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include "data/TextUtil.h"
#include "dataset/DatasetError.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "platform/ApplicationControl.h"
#include "platform/AppError.h"
#include "platform/ConversionError.h"
#include "platform/MessageService.h"
#include "platform/UncaughtExceptionHandler.h"

// Set by InstalaTratamentoExcecao and reset to null by the destructor of the instance it points
// to.
TfrmAppException *frmAppException = nullptr;

namespace {

// A function-local static, so the stored connection is shared by all instances and the static
// accessors, and starts out null.
db::Connection *&reopened()
{
    static db::Connection *connection = nullptr;
    return connection;
}

const QString kAttention = QStringLiteral("Atenção");
const QString kStructureError = QStringLiteral("ERRO DE ESTRUTURA");

// Shared middle part of the structure boxes; \r separates the lines of the message text.
const QString kStructureAdvice = QStringLiteral("\r") + QStringLiteral("Atualize a estrutura dos arquivos!!!")
                                 + QStringLiteral("\r")
                                 + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                                  "Base de Dados\" !!!")
                                 + QStringLiteral("\r") + QStringLiteral("\r");

// Every box of this file goes through here; without further arguments it is an information box
// under the kAttention caption.
void box(const QString &text, MessageIcon icon = MessageIcon::Information, const QString &caption = kAttention)
{
    showMessage(caption, text, icon);
}

QString messageOf(const std::exception &e)
{
    // An AppError's own message is preferred; any other exception falls back to what(), read as
    // UTF-8.
    if (const auto *error = dynamic_cast<const AppError *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

// "UNABLE TO COMPLETE" is the server's word for a network that failed; a server
// restart shows as read, write, lost or shutdown errors of the connection instead.
bool connectionLost(const std::exception &e, const QString &message)
{
    // The text phrase is tested first, upper-cased so ASCII case does not matter; then a
    // db::DbError answers for itself, and any other class is judged by db::DbError's text test.
    if (text::upperAscii(message).contains(QLatin1String("UNABLE TO COMPLETE")))
        return true;
    if (const auto *error = dynamic_cast<const db::DbError *>(&e))
        return error->connectionLost();
    return db::DbError::connectionLostText(message);
}

// Faults of the program itself rather than of its data: the counterpart of an invalid memory access.
bool isProgramFault(const std::exception &e)
{
    // std::logic_error also covers its standard subclasses such as std::out_of_range and
    // std::invalid_argument; the other five are the standard exceptions of a failed cast, typeid,
    // an empty std::function call, an empty optional and a wrong variant access.
    return dynamic_cast<const std::logic_error *>(&e) || dynamic_cast<const std::bad_cast *>(&e)
           || dynamic_cast<const std::bad_typeid *>(&e) || dynamic_cast<const std::bad_function_call *>(&e)
           || dynamic_cast<const std::bad_optional_access *>(&e) || dynamic_cast<const std::bad_variant_access *>(&e);
}

bool tracerAttached()
{
    // Reads the Linux per-process status file; where it cannot be opened, for example on another
    // platform, no debugger is assumed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        // "TracerPid:" is 10 characters, so mid(10) leaves the tracer's process id; 0 means no
        // tracer, and a file without the field also gives false.
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

// One row of the status-code table: the code compared with StatusCode, the box text, and whether
// the caller's message is appended after it.
struct StatusText
{
    std::intptr_t code;
    const char *text;
    bool appendMessage;
};

// Searched in order by TraduzErroInterbase; the first row with an equal code wins.
const StatusText kStatusTexts[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, "Tabelas de Sistema Corrompidas", false},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) O "
     "Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado na "
     "inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     false},
    {335544402, "Internal ERROR. ", true},
    {335544415, "Internal ERROR. ", true},
    {335544404,
     "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate o suporte técnico da "
     "instalação.",
     false},
    {335544451,
     "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário",
     false},
    {335544466,
     "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos", false},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, "Exceção encontrata no banco de dados. ", true},
    {335544531, "Voce não pode entrar com um Registro NULO.", false},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, "Falta de Memória no Servidor Interbase", false},
    {335544706, "O Nome do Servidor não foi Encontrado ", true},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, "Erro na Conexão de Rede Local ", true},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada "
     "ou tente mais tarde.",
     false},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, "Usuário Já Existente no Interbase", false},
    {335544754, "Erro Adicionando Usuário", false},
    {335544755, "Erro Modificando dados do Usuário", false},
    {335544756, "Erro deletando Usuário do Servidor Interbase", false},
};

// The field name of the platform's "<dataset>: Field '<name>' ..." texts, p being the position of "Field".
QString quotedField(const QString &message, qsizetype p)
{
    // "Field '" is 7 characters, so p + 7 is the first character of the name; in "tbl: Field 'X'
    // not found" p is 6 and the copy starts at X. The text is then cut at the closing quote, or
    // kept whole when there is none.
    const QString rest = text::copy(message, p + 7, message.size());
    const qsizetype quote = rest.indexOf(QLatin1Char('\''));
    return quote < 0 ? rest : rest.left(quote);
}

// "%g is not a valid value for field '%s'. The allowed range is %g to %g"
QString rangeBox(const QString &message)
{
    // Positions are 1-based. For "5 is not a valid value for field 'PercPerda'. The allowed range
    // is 0 to 100", a is 3, b is 47 and t is 70.
    const qsizetype a = text::pos(QStringLiteral("is not a valid value for field"), message);
    const qsizetype b = text::pos(QStringLiteral("The allowed range is"), message);
    // The "to" between the limits; a field name holding "to" (PercCusto) must not be taken for it.
    const qsizetype afterB = b > 0 ? message.indexOf(QLatin1String("to"), b + 19) : -1;
    // indexOf is 0-based, so adding 1 turns it into a 1-based position; the search starts right
    // after the 20-character range phrase. Only when that phrase is absent does the first "to"
    // anywhere count.
    const qsizetype t = afterB >= 0 ? afterB + 1 : text::pos(QStringLiteral("to"), message);

    const QString value = text::copy(message, 1, a - 1).trimmed();
    // a + 32 skips the 30-character phrase, a blank and the opening quote; b - 4 skips the blank,
    // the period and the closing quote before b. In the example this copies positions 35 to 43,
    // "PercPerda".
    QString field = text::copy(message, a + 32, (b - 4) - (a + 32) + 1).trimmed();
    const QString minimum = text::copy(message, b + 20, (t - 1) - (b + 20) + 1).trimmed();
    // Each part is trimmed of the blanks around it; in the example minimum is "0" and maximum
    // "100".
    const QString maximum = text::copy(message, t + 2, message.size()).trimmed();
    // Two field names get a readable label; any other name is shown as it is.
    if (field == QLatin1String("PercConsumo"))
        field = QStringLiteral("Percentual de Consumo");
    else if (field == QLatin1String("PercPerda"))
        field = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + value + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
           + field + QStringLiteral(">  deve estar entre  <") + minimum + QStringLiteral(">  e  <") + maximum
           + QStringLiteral("%>");
}

// The text after a fragment of a server text and one character more, up to the end of that line.
QString nameAfter(const QString &message, qsizetype position, qsizetype count = -1)
{
    // position is 1-based, so position - 1 is the index; a count of -1 takes the rest of the text.
    QString name = message.mid(position - 1, count);
    const qsizetype lineFeed = name.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? name : name.left(lineFeed);
}

// A field the program expects is missing from its table or has another type.
bool structureErrorShown(const QString &message)
{
    const QString upper = text::upperAscii(message);
    const auto contains = [&](const char *fragment) { return message.contains(QLatin1String(fragment)); };
    // "Field" is matched case-sensitively on message, while the condition phrase is tested on the
    // upper-cased copy.
    if (contains("Field") && upper.contains(QLatin1String("NOT FOUND"))) {
        const qsizetype p = text::pos(QStringLiteral("Field"), message);
        // copy(message, 1, p - 3) is the dataset name before ": Field"; in "tbl: Field 'X' not
        // found" p is 6, giving "tbl".
        box(QStringLiteral("O Campo \"") + quotedField(message, p) + QStringLiteral("\" não foi encontrado na tabela ")
                + text::copy(message, 1, p - 3) + QStringLiteral("!! ") + kStructureAdvice
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" pelo "
                                 "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
            MessageIcon::Information, kStructureError);
        return true;
    }
    // Reached only when the not-found test failed, so one text gets at most one structure box.
    if (contains("Field") && upper.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const qsizetype p = text::pos(QStringLiteral("Field"), message);
        box(QStringLiteral("O Tipo do Campo \"") + quotedField(message, p) + QStringLiteral("\" foi modificado !!  ")
                + QStringLiteral("\r") + QStringLiteral("Atualize a estrutura dos arquivos!!!") + QStringLiteral("\r")
                + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                                 "\"Correção da Estrutura\"!!!")
                + QStringLiteral("\r") + QStringLiteral("\r")
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\" pela internet no "
                                 "site."),
            MessageIcon::Information, kStructureError);
        return true;
    }
    return false;
}

// A record that cannot be saved, deleted or reached, or a value the record needs.
bool recordErrorShown(const QString &message)
{
    const auto contains = [&](const char *fragment) { return message.contains(QLatin1String(fragment)); };
    const auto is = [&](const char *whole) { return message == QLatin1String(whole); };
    // Only the exact text "Key violation" is caught here with its own box; a longer text
    // containing it falls through to valueErrorShown, which appends the text itself.
    if (is("Key violation")) {
        box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MessageIcon::Warning);
        return true;
    }
    if (is("Master has detail records. Cannot delete or modify.")) {
        box(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                           "Verifique e tente novamente..."));
        return true;
    }
    if (contains("a valid date")) {
        box(QStringLiteral("Data inválida, favor redigitá-la."));
        return true;
    }
    if (contains("must have a value")) {
        const qsizetype p = text::pos(QStringLiteral("must have a value"), message);
        // Position 7 is just after a 6-character prefix such as "Field "; the copy ends at p - 2,
        // the character before the blank that precedes the phrase.
        box(QStringLiteral("O Campo ") + text::copy(message, 7, (p - 2) - 7 + 1)
            + QStringLiteral(" deve ser preenchido!!"));
        return true;
    }
    if (contains("Record locked by another user")) {
        box(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
                           "tente mais tarde."));
        return true;
    }
    if (is("Record/Key deleted")) {
        box(QStringLiteral("Este registro foi excluído por outro usuário!!"));
        return true;
    }
    if (contains("Field value required")) {
        const qsizetype f = text::pos(QStringLiteral("Field:"), message);
        box(QStringLiteral("O Campo ") + text::copy(message, f + 7, f + 27) + QStringLiteral(" deve ser preenchido!!"));
        return true;
    }
    return false;
}

// An operation the dataset's state does not allow.
bool stateErrorShown(const QString &message)
{
    const auto contains = [&](const char *fragment) { return message.contains(QLatin1String(fragment)); };
    const auto is = [&](const char *whole) { return message == QLatin1String(whole); };
    if (is("Cannot perform this operation on a closed dataset")) {
        box(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
        return true;
    }
    if (contains("There is no default printer currently selected")) {
        box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
        return true;
    }
    if (contains("Table does not exist")) {
        // "File:" plus one blank is 6 characters, so f + 6 starts the name; when "File:" is absent
        // f is 0 and the copy starts at position 6.
        const qsizetype f = text::pos(QStringLiteral("File:"), message);
        box(QStringLiteral("O Arquivo não existe. -> ") + text::copy(message, f + 6, message.size()));
        return true;
    }
    if (contains("Dataset not in edit or insert mode")) {
        box(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
        return true;
    }
    if (contains("Cannot focus a disable")) {
        box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
        return true;
    }
    if (contains("empty dataset")) {
        box(QStringLiteral("Operação inválida em uma tabela vazia!!"));
        return true;
    }
    if (contains("Circular datalinks are not")) {
        box(QStringLiteral("Ocorreu um Circular Datalink!!"));
        return true;
    }
    return false;
}

// A typed value that does not fit its field, or a key already taken.
bool valueErrorShown(const QString &message)
{
    const auto contains = [&](const char *fragment) { return message.contains(QLatin1String(fragment)); };
    if (contains("is not a valid floating point")) {
        box(QStringLiteral("Número inválido favor redigitá-lo!"));
        return true;
    }
    if (contains("Key violation")) {
        // Unlike the exact match in recordErrorShown, the whole text is appended after the box's
        // own line.
        box(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + message);
        return true;
    }
    if (contains("Invalid input value.")) {
        box(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                           "anterior"));
        return true;
    }
    // rangeBox cuts the parts between this phrase and "The allowed range is".
    if (contains("is not a valid value for field")) {
        box(rangeBox(message));
        return true;
    }
    return false;
}

}

// DebuggerAttached starts as the /proc test; being a public std::function, it may be replaced or
// cleared by whoever owns the instance.
TfrmAppException::TfrmAppException(QObject *owner)
    : QObject(owner)
    , DebuggerAttached(tracerAttached)
{}

TfrmAppException::~TfrmAppException()
{
    // Only the instance the global points to clears it, so deleting another instance leaves the
    // global intact.
    if (frmAppException == this)
        frmAppException = nullptr;
}

void TfrmAppException::setReopenedConnection(db::Connection *connection)
{
    // Writes the shared static, not a member, so the value outlives any one instance; passing null
    // turns reconnection off.
    reopened() = connection;
}

db::Connection *TfrmAppException::reopenedConnection()
{
    return reopened();
}

void TfrmAppException::AppException(const std::exception &E)
{
    // The class tests run in this order, so a DatasetError never reaches the conversion or fault
    // branches.
    const QString message = messageOf(E);
    if (dynamic_cast<const DatasetError *>(&E)) {
        datasetError(message, connectionLost(E, message));
    } else if (dynamic_cast<const ConversionError *>(&E)) {
        box(QStringLiteral(
                "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                "O seguinte Erro Ocorreu:")
            + message);
    } else if (isProgramFault(E)) {
        // A program fault shows nothing unless DebuggerAttached is set and returns true.
        if (DebuggerAttached && DebuggerAttached())
            box(QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                               "módulo que você está operando\r e contate seu representante...\r\r")
                + message);
    } else {
        // Everything else, database errors included, is judged by its text in otherError.
        otherError(message, connectionLost(E, message));
    }
}

void TfrmAppException::TraduzErroInterbase(std::intptr_t StatusCode, const QString &Message)
{
    // Linear search; an unknown code shows no box.
    for (const StatusText &entry : kStatusTexts) {
        if (entry.code == StatusCode) {
            // Rows with appendMessage set show the caller's Message directly after their text,
            // with no separator.
            box(QString::fromUtf8(entry.text) + (entry.appendMessage ? Message : QString()));
            return;
        }
    }
}

void TfrmAppException::datasetError(const QString &message, bool lost)
{
    // The four groups are asked in this order and stop at the first that shows a box, so a text
    // matching several gets only one box.
    if (structureErrorShown(message) || recordErrorShown(message) || stateErrorShown(message)
        || valueErrorShown(message))
        return;
    // Only unrecognised texts reach here; a lost connection gets its box before the reopen, and an
    // empty message shows nothing.
    if (lost) {
        box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message);
        reconnect();
    } else if (!message.isEmpty()) {
        box(message);
    }
}

void TfrmAppException::otherError(const QString &message, bool lost)
{
    const QString upper = text::upperAscii(message);
    // Matching uses the upper-cased copy but the name is cut from message; upperAscii keeps each
    // character in place, so a position found in upper holds for message.
    if (upper.contains(QLatin1String("TABLE UNKNOWN"))) {
        const qsizetype at = text::pos(QStringLiteral("TABLE UNKNOWN"), upper);
        // "TABLE UNKNOWN" is 13 characters; at + 14 skips it and the character after it, and
        // nameAfter ends the name at the first line feed.
        box(QStringLiteral("A Tabela \"") + nameAfter(message, at + 14)
                + QStringLiteral("\" não foi encontrada no banco de dados !! ") + kStructureAdvice
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" pelo "
                                 "atualizador automático ou pela internet no site. "),
            MessageIcon::Information, kStructureError);
    } else if (upper.contains(QLatin1String("COLUMN UNKNOWN"))) {
        // This finds the first "UNKNOWN" in the text; at + 8 skips its 7 letters and one more, and
        // at most 19999 characters are taken before the cut at the line feed.
        const qsizetype at = text::pos(QStringLiteral("UNKNOWN"), upper);
        box(QStringLiteral("O Campo \"") + nameAfter(message, at + 8, 19999)
                + QStringLiteral("\" não foi encontrado na tabela !! ") + kStructureAdvice
                + QStringLiteral(
                    "Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" através "
                    "do módulo \"atualizador automático via internet\" ou pelo site."),
            MessageIcon::Information, kStructureError);
    } else if (lost) {
        box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message);
        reconnect();
    } else {
        box(QStringLiteral("O seguinte erro ocorreu...\rErro:") + message);
    }
}

// Closes and reopens the current-year connection, which reads the configuration anew.
// A failing reopen is told once and not retried; when the connection's own rule
// has already said that the database is missing and the program will end, that
// was the one box.
void TfrmAppException::reconnect()
{
    // Nothing is reopened until a connection has been handed over.
    db::Connection *connection = reopened();
    if (!connection)
        return;
    // Read before the reopen so the catch can tell whether the reopen itself requested
    // termination.
    const bool ending = ApplicationControl::terminationRequested();
    // Any std::exception from close or open is caught; exceptions of other types pass through.
    try {
        connection->close();
        connection->open();
    } catch (const std::exception &error) {
        // A reopen that ended the program has told why already.
        if (ending || !ApplicationControl::terminationRequested())
            box(QStringLiteral("O seguinte erro ocorreu...\rErro:") + messageOf(error));
    }
}

void InstalaTratamentoExcecao()
{
    // Only the first call creates the instance, parented to the application object so it is
    // deleted with it; later calls reuse it and install the callback again.
    if (!frmAppException)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    // The callback holds a QPointer, which becomes null when the instance is deleted, so an
    // exception after that is ignored instead of reaching a destroyed object.
    QPointer<TfrmAppException> handler(frmAppException);
    UncaughtExceptionHandler::install([handler](const std::exception &error) {
        if (handler)
            handler->AppException(error);
    });
}
