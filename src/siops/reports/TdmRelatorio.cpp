#include "siops/reports/TdmRelatorio.h"

#include "data/Tdm.h"
#include "siops/common/SiopsCodeList.h"

TdmRelatorio *dmRelatorio = nullptr;

namespace {

// The expense records as the fund-source screen shows them. Only FICHA is
// required: the descriptions come from tables that a record may lack a row of.
std::vector<FieldDef> camposFichas()
{
    return {FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer, true),
            FieldDef::text(QStringLiteral("FONTE_STN"), 10),
            FieldDef::of(QStringLiteral("EMPRESA"), FieldType::Integer),
            FieldDef::text(QStringLiteral("SUBFUNCAO"), 3),
            FieldDef::text(QStringLiteral("FUNCAO"), 2),
            FieldDef::text(QStringLiteral("TIPO"), 2),
            FieldDef::of(QStringLiteral("DOTAC"), FieldType::Float),
            FieldDef::text(QStringLiteral("CATEC"), 12),
            FieldDef::text(QStringLiteral("NOME"), 60),
            FieldDef::text(QStringLiteral("CODLO"), 8),
            FieldDef::text(QStringLiteral("CFPRO"), 21),
            FieldDef::text(QStringLiteral("COD_APLICACAO"), 7),
            FieldDef::text(QStringLiteral("VINGRUPONOME"), 40),
            FieldDef::text(QStringLiteral("VINCODIGONOME"), 40),
            FieldDef::of(QStringLiteral("FONINDUSO"), FieldType::Integer),
            FieldDef::text(QStringLiteral("FONGRUPO"), 3),
            FieldDef::text(QStringLiteral("FONCODIGO"), 4),
            FieldDef::text(QStringLiteral("FONCODIGODESC"), 250),
            FieldDef::text(QStringLiteral("FONGRUPODESC"), 70)};
}

}

TdmRelatorio::TdmRelatorio()
    : dspFichas(dm->Conexao)
{
    dmRelatorio = this;
    cdsXMLReceita.setName(QStringLiteral("cdsXMLReceita"));
    cdsXMLDespesa.setName(QStringLiteral("cdsXMLDespesa"));
    dspFichas.setKeyFields(QStringLiteral("FICHA"));
    cdsFichas.setName(QStringLiteral("cdsFichas"));
    cdsFichas.setProvider(&dspFichas);
    cdsFichas.FieldDefs() = camposFichas();
    cdsFichas.setPersistentFields(true);
    try {
        DataModuleCreate();
    } catch (...) {
        dmRelatorio = nullptr;
        throw;
    }
}

TdmRelatorio::~TdmRelatorio()
{
    DataModuleDestroy();
    if (dmRelatorio == this)
        dmRelatorio = nullptr;
}

// The lists keep the order of their files: a search for the first code that
// begins with a prefix finds the one the file has first.
void TdmRelatorio::DataModuleCreate()
{
    for (auto [list, fileName] : {std::pair{&cdsXMLReceita, SiopsCodeList::Receita2018},
                                  std::pair{&cdsXMLDespesa, SiopsCodeList::Despesa2018}}) {
        SiopsCodeList::loadFromQuadrel(*list, fileName);
        list->setIndexFieldNames(QString());
        list->First();
    }
}

void TdmRelatorio::DataModuleDestroy()
{
    cdsFichas.Close();
    cdsXMLReceita.Close();
    cdsXMLDespesa.Close();
}
