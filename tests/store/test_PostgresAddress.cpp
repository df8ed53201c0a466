// The address of a database on a server: what it takes, what it refuses, what it shows, and what it adds.
#include "store/postgres/PostgresAddress.h"
#include "testlib/EspecieDaFalha.h"
#include "testlib/FalhaDita.h"
#include "testlib/Teste.h"

#include <QTcpServer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestPostgresAddress : public QObject
{
    Q_OBJECT

    static QByteArray Opcao(const QString &text, const char *name,
                            const QHash<QString, QList<QHostAddress>> &found = {})
    {
        QByteArray last = "(none)";
        for (const PostgresOption &option : PostgresAddress(text).options(found))
            if (option.name == name) last = option.value;
        return last;
    }
    static std::optional<Failure::Kind> Recusa(const QString &text)
    {
        return teste::Especie_Da_Falha([&] { PostgresAddress address(text); });
    }
    static QString Queixa(const QString &text)
    {
        try {
            PostgresAddress address(text);
        } catch (const Failure &failure) {
            return failure.description() + failure.source() + QString::fromUtf8(failure.what());
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        for (const char *name : {"PGHOST", "PGSSLMODE", "PGSERVICE", "PGSERVICEFILE", "PGPASSFILE", "PGUSER"})
            qunsetenv(name);
    }
    void cleanup() { init(); }

    void tells_a_server_from_a_file_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("server");
        QTest::newRow("long scheme") << u"postgresql://a/b"_s << true;
        QTest::newRow("short scheme") << u"postgres://a/b"_s << true;
        QTest::newRow("in capitals") << u"PostgreSQL://a/b"_s << true;
        QTest::newRow("blanks around") << u"  postgresql://a/b "_s << true;
        QTest::newRow("a path") << u"/home/ana/morvex.mdb"_s << false;
        QTest::newRow("a path of that name") << u"postgresql/morvex.mdb"_s << false;
        QTest::newRow("words of the library") << u"host=a dbname=b"_s << false;
        QTest::newRow("nothing") << QString() << false;
    }
    void tells_a_server_from_a_file()
    {
        QFETCH(QString, text);
        QTEST(PostgresAddress::isOne(text), "server");
    }

    void a_password_is_refused_wherever_it_stands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("behind the user") << u"postgresql://ana:Segr3do@server/morvex"_s;
        QTest::newRow("as an option") << u"postgresql://ana@server/morvex?password=Segr3do"_s;
        QTest::newRow("escaped") << u"postgresql://ana:Segr3d%6F@server/morvex"_s;
        QTest::newRow("of the own key") << u"postgresql://ana@server/morvex?sslpassword=Segr3do"_s;
    }
    void a_password_is_refused_wherever_it_stands()
    {
        QFETCH(QString, text);
        QCOMPARE(Recusa(text), Failure::Kind::PasswordInAddress);
        QVERIFY(!Queixa(text).contains("Segr3do"_L1));
        QVERIFY(!PostgresAddress::shown(text).contains("Segr3do"_L1));
        QVERIFY(PostgresAddress::shown(text).contains("ana@server/morvex"_L1));
    }

    void what_cannot_be_understood_is_refused_and_not_repeated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown option") << u"postgresql://server/morvex?passwort=Segr3do"_s;
        QTest::newRow("half an escape") << u"postgresql://ana:Segr3do%2@server/morvex"_s;
        QTest::newRow("a path") << u"/home/Segr3do/morvex.mdb"_s;
        QTest::newRow("words of the library") << u"dbname=morvex user=Segr3do"_s;
        QTest::newRow("open bracket") << u"postgresql://Segr3do@[::1/morvex"_s;
    }
    void what_cannot_be_understood_is_refused_and_not_repeated()
    {
        QFETCH(QString, text);
        QCOMPARE(Recusa(text), Failure::Kind::AddressBroken);
        QVERIFY(!Queixa(text).contains("Segr3do"_L1));
        QVERIFY(!PostgresAddress::shown(text).contains("Segr3do"_L1));
    }

    void a_certificate_is_asked_for_wherever_the_address_does_not_say_otherwise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("mode");
        const auto row = [](const char *name, const QString &text, const char *mode) {
            QTest::newRow(name) << text << QByteArray(mode);
        };
        row("a server", u"postgresql://morvex@server/morvex"_s, "verify-full");
        row("an address of the office", u"postgresql://192.168.1.4/morvex"_s, "verify-full");
        row("the other form of addresses", u"postgresql://[fd00::4]/morvex"_s, "verify-full");
        row("a name that only begins so", u"postgresql://localhost.example/morvex"_s, "verify-full");
        row("one of two elsewhere", u"postgresql://localhost,server/morvex"_s, "verify-full");
        row("an address behind the name", u"postgresql://localhost/morvex?hostaddr=192.168.1.4"_s, "verify-full");
        row("told otherwise", u"postgresql://server/morvex?sslmode=require"_s, "(none)");
        row("told what the library would do", u"postgresql://server/morvex?sslmode=prefer"_s, "(none)");
        row("this machine by name", u"postgresql://localhost/morvex"_s, "(none)");
        row("this machine by number", u"postgresql://127.0.0.1:5433/morvex"_s, "(none)");
        row("this machine by the longer number", u"postgresql://[::1]/morvex"_s, "(none)");
        row("this machine in capitals", u"postgresql://LOCALHOST/morvex"_s, "(none)");
        row("two addresses, one elsewhere", u"postgresql://a,b/morvex?hostaddr=127.0.0.1,192.168.1.4"_s, "verify-full");
        row("a socket without a file", u"postgresql:///morvex?host=@morvex"_s, "(none)");
        row("a socket", u"postgresql:///morvex?host=/run/postgresql"_s, "(none)");
        row("nothing named", u"postgresql:///morvex"_s, "(none)");
    }
    void a_certificate_is_asked_for_wherever_the_address_does_not_say_otherwise()
    {
        QFETCH(QString, text);
        QTEST(Opcao(text, "sslmode"), "mode");
    }

    void waiting_and_sign_of_life_have_defaults_that_the_address_may_replace()
    {
        const QString plain = u"postgresql://server/morvex"_s;
        QCOMPARE(Opcao(plain, "connect_timeout"), "4");
        QCOMPARE(Opcao(plain, "tcp_user_timeout"), "8000");
        QCOMPARE(Opcao(plain, "keepalives_idle"), "20");
        QCOMPARE(Opcao(plain, "keepalives_interval"), "5");
        QCOMPARE(Opcao(plain, "keepalives_count"), "3");
        const QString own = plain + u"?connect_timeout=9&tcp_user_timeout=1&keepalives_idle=2&keepalives_interval=3&keepalives_count=4"_s;
        for (const char *name :
             {"connect_timeout", "tcp_user_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count"})
            QCOMPARE(Opcao(own, name), "(none)"); // the address itself holds it
    }

    void what_the_program_relies_on_is_asked_for()
    {
        const QString plain = u"postgresql://server/morvex"_s;
        QCOMPARE(Opcao(plain, "application_name"), "morvex"); // by which an administrator knows the desks
        QCOMPARE(Opcao(plain, "gssencmode"), "disable");      // asking for it costs a trip
        QCOMPARE(Opcao(plain + u"?client_encoding=LATIN1"_s, "client_encoding"), "UTF8");
    }
    void the_library_gets_the_address_itself_and_the_session_what_it_sets()
    {
        const QString text = u"postgresql://server/morvex?options=-c%20geqo%3Doff"_s;
        QCOMPARE(Opcao(text, "dbname"), text.toUtf8());
        QCOMPARE(PostgresAddress(text).settings(), "-c geqo=off");
        QCOMPARE(PostgresAddress(u"postgresql://server/morvex"_s).settings(), "");
    }
    void a_refusal_says_which_address_and_why()
    {
        const auto said = [](const QString &text) { return teste::Falha_Dita([&] { PostgresAddress address(text); }); };
        QCOMPARE(said(u"postgresql://ana:x@server/morvex"_s),
                 QStringList({u"postgresql://ana@server/morvex"_s, u"The address holds a password"_s}));
        QCOMPARE(said(u"postgresql://server/morvex?passwort=x"_s),
                 QStringList({u"postgresql://…"_s, u"The address of the server can't be understood"_s}));
    }
    void nobody_is_asked_for_an_address()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const PostgresAddress address(u"postgresql://127.0.0.1:%1/morvex"_s.arg(server.serverPort()));
        QVERIFY(!server.waitForNewConnection(100));
        QCOMPARE(address.namesToLookUp(), QStringList());
    }

    void a_service_keeps_host_and_encryption_out_of_the_address()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(u"services"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[morvex]\nhost=server.example\nport=5433\nsslmode=verify-ca\nconnect_timeout=7\n"
                   "[plain]\nhost=server.example\n");
        file.close();
        qputenv("PGSERVICEFILE", file.fileName().toUtf8());
        const QString text = u"postgresql:///?service=morvex"_s;
        QCOMPARE(PostgresAddress(text).namesToLookUp(), QStringList{u"server.example"_s});
        QCOMPARE(Opcao(text, "sslmode"), "(none)");
        QCOMPARE(Opcao(text, "connect_timeout"), "(none)");
        const QHash<QString, QList<QHostAddress>> found{{u"server.example"_s, {QHostAddress(u"192.168.1.4"_s)}}};
        QCOMPARE(Opcao(text, "port", found), "5433");
        QCOMPARE(PostgresAddress::shown(text), u"postgresql:///?service=morvex"_s);
        QCOMPARE(Opcao(u"postgresql:///?service=plain"_s, "sslmode"), "verify-full");
    }
    void a_service_that_is_not_there_is_named()
    {
        QTemporaryDir folder;
        qputenv("PGSERVICEFILE", folder.filePath(u"none"_s).toUtf8());
        QCOMPARE(Recusa(u"postgresql:///?service=morvex"_s), Failure::Kind::AddressBroken);
        QVERIFY(Queixa(u"postgresql:///?service=morvex"_s).contains("none"_L1));
    }
    void the_environment_counts_like_the_library_has_it()
    {
        qputenv("PGHOST", "server.example");
        QCOMPARE(PostgresAddress(u"postgresql:///morvex"_s).namesToLookUp(), QStringList{u"server.example"_s});
        QCOMPARE(Opcao(u"postgresql:///morvex"_s, "sslmode"), "verify-full");
        qputenv("PGSSLMODE", "require");
        QCOMPARE(Opcao(u"postgresql:///morvex"_s, "sslmode"), "(none)");
    }

    void names_are_looked_up_and_addresses_and_sockets_are_not()
    {
        const auto names = [](const QString &text) { return PostgresAddress(text).namesToLookUp(); };
        QCOMPARE(names(u"postgresql://server/morvex"_s), QStringList{u"server"_s});
        QCOMPARE(names(u"postgresql://one,10.0.0.1,two,one/morvex"_s), (QStringList{u"one"_s, u"two"_s}));
        QCOMPARE(names(u"postgresql://10.0.0.1/morvex"_s), QStringList());
        QCOMPARE(names(u"postgresql://[::1]/morvex"_s), QStringList());
        QCOMPARE(names(u"postgresql:///morvex?host=/tmp"_s), QStringList());
        QCOMPARE(names(u"postgresql://server/morvex?hostaddr=10.0.0.1"_s), QStringList());
    }
    void each_address_of_a_name_stands_beside_it_so_that_the_certificate_is_asked_for_the_name()
    {
        const QHash<QString, QList<QHostAddress>> found{
            {u"one"_s, {QHostAddress(u"10.0.0.1"_s), QHostAddress(u"fd00::1"_s)}}};
        const QString text = u"postgresql://one,10.0.0.9:7/morvex"_s;
        QCOMPARE(Opcao(text, "host", found), "one,one,10.0.0.9");
        QCOMPARE(Opcao(text, "hostaddr", found), "10.0.0.1,fd00::1,10.0.0.9");
        QCOMPARE(Opcao(text, "port", found), ",,7"); // none is the usual one
        QCOMPARE(Opcao(u"postgresql://one,10.0.0.9/morvex?port=5433"_s, "port", found), "5433,5433,5433");
    }
    void a_name_without_addresses_is_left_out_beside_one_that_has_some()
    {
        const QHash<QString, QList<QHostAddress>> found{{u"one"_s, {QHostAddress(u"10.0.0.1"_s)}}};
        const QString text = u"postgresql://one,two/morvex"_s;
        QCOMPARE(Opcao(text, "host", found), "one");
        QCOMPARE(Opcao(text, "hostaddr", found), "10.0.0.1");
        QCOMPARE(Opcao(text, "port", found), "");
        QCOMPARE(Opcao(text, "host"), "(none)"); // of none of them
    }
    void the_shown_form_keeps_user_server_port_and_base()
    {
        QCOMPARE(PostgresAddress::shown(u"postgres://ana@server:5433/morvex?sslmode=require"_s),
                 u"postgresql://ana@server:5433/morvex"_s);
        QCOMPARE(PostgresAddress::shown(u"postgresql://[fd00::4]:5433/morvex"_s), u"postgresql://[fd00::4]:5433/morvex"_s);
        QCOMPARE(PostgresAddress::shown(u"  postgresql://server/morvex "_s), u"postgresql://server/morvex"_s);
        QCOMPARE(PostgresAddress::shown(u"rubbish"_s), u"postgresql://…"_s);
    }
    void the_file_of_passwords_is_the_librarys()
    {
        const QString text = u"postgresql://server/morvex"_s;
        QCOMPARE(PostgresAddress(text).passwordFile(), QDir::home().filePath(u".pgpass"_s));
        qputenv("PGPASSFILE", "/tmp/passwords");
        QCOMPARE(PostgresAddress(text).passwordFile(), u"/tmp/passwords"_s);
        QCOMPARE(PostgresAddress(text + u"?passfile=/tmp/other"_s).passwordFile(), u"/tmp/other"_s);
    }
};

MORVEX_TESTE(TestPostgresAddress)
#include "test_PostgresAddress.moc"
