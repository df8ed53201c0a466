// The place of the database in the options: a file that is chosen, or the address of a server that is typed
// and tried before it is written.
#include "data/PassosDoEsquema.h"
#include "session/frmOpcoes.h"
#include "session/Main.h"
#include "testlib/Accoes.h"
#include "testlib/Servidores.h"
#include "testlib/ServidorFalso.h"
#include "testlib/Sistema.h"
#include "testlib/Teste.h"

#include <optional>
#include <QCursor>

using namespace Qt::StringLiterals;
using enum Failure::Kind;

namespace
{
// The settings of the shipped config.ini in the process.
void Definir(Geral &geral)
{
    geral.MemoFontName = u"Tahoma"_s;
    geral.MemoFontSize = u"8,25"_s;
    geral.MemoFontBold = geral.MemoFontItalic = u"False"_s;
    geral.MemoCorFundo = u"65535"_s;
    geral.AvisoAniversarios = u"1"_s;
    geral.DiasAniversarios = 3;
    geral.AutorunArranque = geral.MinimizarArranque = u"nao"_s;
    geral.EmailNotifyMinutos = 60;
}

// A desk on its own file, beside a server that answers.
struct Posto {
    Posto()
    {
        Definir(s.geral);
        s.geral.CaminhoBD = s.Base();
        s.geral.de.Servir_De(servidor.Abridor());
        form_ = std::make_unique<frmOpcoes>(s.geral, s.plataforma, janela);
    }

    void Escrever(const QString &caminho)
    {
        Opcoes().tbsOptions->setCurrentIndex(3);
        Opcoes().txtCaminho->selectAll();
        QTest::keyClicks(Opcoes().txtCaminho, caminho);
    }
    QString No_Ini() { return s.geral.ini.Ler_Ini(u"basedados"_s, u"caminhobd"_s); }
    void Confirmar() { Opcoes().cmdOk->click(); }

    Sistema s;
    ServidorFalso servidor{s.Base()};
    Main janela{s.geral, s.plataforma};
    frmOpcoes &Opcoes() { return *form_; }

private:
    std::unique_ptr<frmOpcoes> form_;
};
} // namespace

class TestEnderecoNasOpcoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void um_endereco_que_responde_escreve_se()
    {
        Posto p;
        p.Escrever(u" "_s + ServidorFalso::Endereco() + u' ');
        p.Confirmar();
        QCOMPARE(p.No_Ini(), ServidorFalso::Endereco());
        QCOMPARE(p.servidor.enderecos, QStringList{ServidorFalso::Endereco()});
        QCOMPARE(p.Opcoes().result(), int(QDialog::Accepted));
        QCOMPARE(p.s.geral.CaminhoBD, p.s.Base()); // until the next start
    }

    void enquanto_se_experimenta_o_ponteiro_espera()
    {
        Posto p;
        std::optional<Qt::CursorShape> ponteiro;
        p.s.geral.de.Servir_De([&](const QString &endereco) {
            if (QGuiApplication::overrideCursor() != nullptr)
                ponteiro = QGuiApplication::overrideCursor()->shape();
            return p.servidor.Abridor()(endereco);
        });
        p.Escrever(ServidorFalso::Endereco());
        p.Confirmar();
        QCOMPARE(ponteiro, Qt::WaitCursor);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void um_endereco_que_nao_serve_diz_porque_e_nada_se_escreve_data()
    {
        QTest::addColumn<int>("razao");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("AddressBroken") << int(AddressBroken) << u"postgresql://utilizador@servidor/base"_s;
        QTest::newRow("PasswordInAddress") << int(PasswordInAddress) << u"~/.pgpass"_s;
        QTest::newRow("ServerUnknown") << int(ServerUnknown) << u"com esse nome"_s;
        QTest::newRow("ServerRefused") << int(ServerRefused) << u"não aceita ligações"_s;
        QTest::newRow("ServerCertificate") << int(ServerCertificate) << u"certificado"_s;
        QTest::newRow("ServerForbidden") << int(ServerForbidden) << u"não deixa entrar"_s;
        QTest::newRow("ServerPassword") << int(ServerPassword) << u"está errada"_s;
        QTest::newRow("ServerNoPassword") << int(ServerNoPassword) << u"pede uma palavra-passe"_s;
        QTest::newRow("ServerPasswordFile") << int(ServerPasswordFile) << u"chmod 600"_s;
        QTest::newRow("ServerNoDatabase") << int(ServerNoDatabase) << u"no fim do endereço"_s;
        QTest::newRow("ServerLibraryMissing") << int(ServerLibraryMissing) << u"libpq5"_s;
        QTest::newRow("ServersNotReached") << int(ServersNotReached) << u"trabalha só com um ficheiro"_s;
        QTest::newRow("ServerLost") << int(ServerLost) << u"não respondeu a tempo"_s;
    }
    void um_endereco_que_nao_serve_diz_porque_e_nada_se_escreve()
    {
        QFETCH(int, razao);
        QFETCH(QString, palavra);
        Posto p;
        p.servidor.recusa = static_cast<Failure::Kind>(razao);
        p.Escrever(ServidorFalso::Endereco());
        p.Opcoes().comboAniversario->setCurrentText(u"9"_s);
        p.Opcoes().tbsOptions->setCurrentIndex(0); // another pane is in front by now
        p.Opcoes().cmdOk->setFocus();
        p.s.caixas.Espera_Qualquer(box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QVERIFY2(p.s.caixas.vistas.value(0).contains(palavra), qPrintable(p.s.caixas.vistas.value(0)));
        QCOMPARE(p.Opcoes().focusWidget(), p.Opcoes().txtCaminho); // to be mended
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(p.No_Ini(), p.s.Base());
        QVERIFY(p.s.geral.ini.Ler_Ini(u"aniversarios"_s, u"dias"_s) != u"9"_s); // nor anything else
        QCOMPARE(p.Opcoes().tbsOptions->currentIndex(), 3);
        QCOMPARE(p.Opcoes().txtCaminho->text(), ServidorFalso::Endereco());
        QCOMPARE(p.Opcoes().result(), int(QDialog::Rejected));
    }

    void um_servidor_com_menos_passos_nao_serve()
    {
        Posto p;
        p.servidor.passos = esquema::versao - 1;
        p.Escrever(ServidorFalso::Endereco());
        p.s.caixas.Espera_Qualquer(box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QVERIFY(p.s.caixas.vistas.value(0).contains(u"mais antiga"_s));
        QCOMPARE(p.No_Ini(), p.s.Base());
    }

    void um_servidor_com_mais_passos_nao_serve()
    {
        Posto p;
        p.servidor.passos = esquema::versao + 1;
        p.Escrever(ServidorFalso::Endereco());
        p.s.caixas.Espera_Qualquer(box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QVERIFY(p.s.caixas.vistas.value(0).contains(u"mais recente"_s));
    }

    // With the real opener: it never gets as far as the network.
    void uma_palavra_passe_no_endereco_recusa_se_sem_a_mostrar()
    {
        if (!chega_se_a_servidores) QSKIP("this edition reaches no servers");
        Posto p;
        p.s.geral.de.Servir_De({});
        p.Escrever(u"postgresql://morvex:segredo@127.0.0.1:1/morvex"_s);
        p.s.caixas.Espera_Qualquer(box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QVERIFY(p.s.caixas.vistas.value(0).contains(u"~/.pgpass"_s));
        QVERIFY(!p.s.caixas.vistas.value(0).contains(u"segredo"_s));
        QCOMPARE(p.No_Ini(), p.s.Base());
    }

    void ninguem_ouve_na_porta_e_diz_se()
    {
        if (!chega_se_a_servidores) QSKIP("this edition reaches no servers");
        Posto p;
        p.s.geral.de.Servir_De({});
        p.Escrever(u"postgresql://morvex@127.0.0.1:1/morvex"_s);
        p.s.caixas.Espera_Qualquer(box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QVERIFY2(p.s.caixas.vistas.value(0).contains(u"não aceita ligações"_s),
                 qPrintable(p.s.caixas.vistas.value(0)));
    }

    void um_ficheiro_escrito_que_nao_ha_recusa_se_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("não há") << u"/nenhures/base.mdb"_s;
        QTest::newRow("uma pasta") << QDir::tempPath();
    }
    void um_ficheiro_escrito_que_nao_ha_recusa_se()
    {
        QFETCH(QString, caminho);
        Posto p;
        p.Escrever(caminho);
        p.Opcoes().cmdOk->setFocus();
        p.s.caixas.Espera(p.s.Texto(454), box::stop, p.Opcoes().windowTitle());
        p.Confirmar();
        QCOMPARE(p.No_Ini(), p.s.Base());
        QCOMPARE(p.Opcoes().focusWidget(), p.Opcoes().txtCaminho);
    }

    void um_ficheiro_escrito_que_ha_escreve_se()
    {
        Posto p;
        const QString outra = p.s.Ficheiro(u"outra.mdb"_s);
        QVERIFY(QFile::copy(p.s.Base(), outra));
        p.Escrever(u' ' + outra + u' ');
        p.Confirmar();
        QCOMPARE(p.No_Ini(), outra);
    }

    void o_endereco_que_o_programa_ja_tem_nao_se_experimenta()
    {
        Sistema s;
        ServidorFalso servidor(s.Base());
        servidor.Servir(s.geral);
        Definir(s.geral);
        Main janela(s.geral, s.plataforma);
        frmOpcoes opcoes(s.geral, s.plataforma, janela);
        QCOMPARE(opcoes.txtCaminho->text(), ServidorFalso::Endereco());
        opcoes.txtCaminho->setText(u' ' + ServidorFalso::Endereco());
        opcoes.txtCaminho->setModified(true); // typed over
        opcoes.cmdOk->click();
        QCOMPARE(servidor.enderecos.size(), 1);
    }
};

MORVEX_TESTE(TestEnderecoNasOpcoes)
#include "test_EnderecoNasOpcoes.moc"
