#include "siops/relate/FonteSTNValida.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/Funcoes.h"
#include "data/Tdm.h"

namespace {

// A code is a first digit (1 or 2, both accepting the same pairs), a
// three-digit group and four detail digits.
struct Grupo
{
    int grupo;
    std::vector<int> detalhes2019;
    std::vector<int> detalhes2020;
};

const std::vector<Grupo> &grupos()
{
    static const std::vector<Grupo> lista = [] {
        std::vector<Grupo> g;
        for (int grupo : {1,   90,  111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151,
                          152, 190, 211, 212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 430, 450,
                          510, 520, 530, 540, 610, 620, 630, 910, 920, 930, 940, 950, 971, 972, 979, 980, 990})
            g.push_back({grupo, {0}, {0}});
        g.push_back({116, {0, 40, 60}, {0, 40, 60}});
        g.push_back({117, {0, 40, 60}, {0, 40, 60}});
        g.push_back({410, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 222, 231, 232, 390, 511, 611, 621}, {0}});
        g.push_back(
            {420, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 223, 231, 232, 390, 391, 511, 611, 621}, {0}});
        g.push_back({550, {}, {0}});
        g.push_back({961, {}, {0}});
        g.push_back({962, {}, {0}});
        return g;
    }();
    return lista;
}

bool aceito(qint64 numero, int exercicio)
{
    const int primeiro = static_cast<int>(numero / 10000000);
    if (primeiro != 1 && primeiro != 2)
        return false;
    const int grupo = static_cast<int>(numero / 10000 % 1000);
    const int detalhe = static_cast<int>(numero % 10000);
    for (const Grupo &g : grupos()) {
        if (g.grupo != grupo)
            continue;
        const std::vector<int> &detalhes = exercicio == 2019 ? g.detalhes2019 : g.detalhes2020;
        return std::find(detalhes.begin(), detalhes.end(), detalhe) != detalhes.end();
    }
    return false;
}

int exercicioDoCliente()
{
    db::Query &cliente = dm->qrCliente;
    if (!cliente.isOpen()) {
        cliente.open();
        cliente.next();
    }
    return cliente.value(QStringLiteral("MEXER")).toInt();
}

}

bool FonteSTNValida(const QString &codigo, int exercicio)
{
    if (exercicio < 2019)
        return true;
    QString digitos = SoNumeros(codigo);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    if (!ok || numero > std::numeric_limits<qint32>::max())
        return false;
    return aceito(numero, exercicio);
}

bool FonteSTNValida(const QString &codigo)
{
    return FonteSTNValida(codigo, exercicioDoCliente());
}
