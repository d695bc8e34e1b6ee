/*
 * Checks how a vehicle profile is read from JSON and written back, and how a case's speeds become
 * steps of the case channel. One valid text, kExample, carries most of it: read as it stands it
 * must equal exampleVehicleProfile(), and with a single passage altered it must be refused with an
 * error that names the key. The refusal and speed tests take their rows from a _data slot of the
 * same name. Each test fills objects of its own, so nothing passes from one to the next.
 */
#include "test_main.h"
#include "vehicle_profile.h"

using namespace fieldsmith;

namespace {

// The example of docs/vehicle.md, byte for byte as a user would type it.
const char *kExample = R"({"vehicle": {"front": 300, "left": 450, "right": 450, "wheelbase": 1200,
             "deceleration": 1500, "controlResponseTime": 0.1},
 "scanner": {"responseTime": 0.08},
 "supplements": {"measurement": 100, "reflector": 0, "ground": 150, "side": 100},
 "warning": {"out2LeadTime": 0.5, "out3LeadTime": 1.0},
 "caseChannel": {"speedUnit": 10},
 "cases": [{"group": 0, "speedMin": 0, "speedMax": 300, "steerMin": -5, "steerMax": 5, "operationMode": 0},
           {"group": 1, "speedMin": 300, "speedMax": 1200, "steerMin": -5, "steerMax": 5, "operationMode": 0}]})";

// Swaps every occurrence of the passage, not just the first, so a row that means one case must
// quote enough text to match there alone.
QByteArray replaced(const char *from, const char *to)
{
    QByteArray json(kExample);
    // If the example's wording or spacing changes, a passage may no longer match and the row would
    // test the valid example; the assertion stops that in builds that keep assertions.
    Q_ASSERT(json.contains(from));
    return json.replace(from, to);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot once for each row of its
// _data partner, so the two names must stay in step.
class TstVehicleProfile : public QObject {
    Q_OBJECT
private slots:
    void readsTheExample()
    {
        VehicleProfile p;
        QString error;
        QVERIFY2(readVehicleProfile(kExample, &p, &error), qPrintable(error));
        QCOMPARE(p, exampleVehicleProfile());
        // Literal values from the JSON text, so the check does not rest on exampleVehicleProfile()
        // alone.
        QCOMPARE(p.cases[1].speedMax, 1200.0);
        QCOMPARE(p.cases[0].steerMin, -5);
        QCOMPARE(p.scannerResponseTime, 0.08);
    }

    void writtenFileReadsBack()
    {
        VehicleProfile p = exampleVehicleProfile();
        // A third case beside the example's two; the fraction in 1995.5 must survive the trip
        // through text.
        p.cases.append({17, 1200, 1995.5, 10, 30, 3});
        VehicleProfile back;
        QString error;
        QVERIFY2(readVehicleProfile(vehicleProfileToJson(p), &back, &error), qPrintable(error));
        QCOMPARE(back, p);
    }

    void refusesWithTheKeyNamed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // Cut off after the colon, so the parser itself fails before any key is looked at.
        QTest::newRow("not json") << QByteArray("{\"vehicle\": ") << "not JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "must hold one JSON object";
        QTest::newRow("unknown key") << replaced("\"front\": 300", "\"front\": 300, \"frnt\": 1")
                                     << "vehicle.frnt is not a key of the vehicle file";
        QTest::newRow("unknown section") << replaced("\"scanner\":", "\"trailer\": {}, \"scanner\":")
                                         << "trailer is not a key of the vehicle file";
        QTest::newRow("missing key") << replaced(", \"ground\": 150", "") << "supplements.ground is missing";
        QTest::newRow("missing section") << replaced("\"caseChannel\": {\"speedUnit\": 10},", "") << "caseChannel is missing";
        QTest::newRow("missing in a case") << replaced("\"group\": 1, ", "") << "cases[1].group is missing";
        QTest::newRow("text for a number") << replaced("\"wheelbase\": 1200", "\"wheelbase\": \"1200\"")
                                           << "vehicle.wheelbase must be a number";
        // The line break at the end of the passage ties it to the first case; the last case ends
        // in a bracket instead.
        QTest::newRow("fraction of a degree") << replaced("\"steerMax\": 5, \"operationMode\": 0},\n", "\"steerMax\": 5.5, \"operationMode\": 0},\n")
                                               << "cases[0].steerMax must be a whole number";
        QTest::newRow("zero deceleration") << replaced("\"deceleration\": 1500", "\"deceleration\": 0")
                                           << "vehicle.deceleration must be greater than 0";
        QTest::newRow("negative response time") << replaced("\"responseTime\": 0.08", "\"responseTime\": -0.08")
                                                << "scanner.responseTime must lie between 0 and 60";
        QTest::newRow("negative speed") << replaced("\"speedMin\": 0,", "\"speedMin\": -100,")
                                        << "cases[0].speedMin must not be negative";
        // 200 falls below the 300 that stays as the second case's speedMin.
        QTest::newRow("speeds reversed") << replaced("\"speedMax\": 1200", "\"speedMax\": 200")
                                         << "cases[1].speedMax must not be less than cases[1].speedMin";
        // 3001 / 10 is 300.1, which rounds up to 301, one step over the limit.
        QTest::newRow("too fast for the channel") << replaced("\"speedMax\": 1200", "\"speedMax\": 3001")
                                                  << "cases[1].speedMax is 301 steps of 10 mm/s; the case channel carries at most 300";
        // The closing bracket of the array limits the change to the last case, whose steering and
        // mode are otherwise the same as the first's.
        QTest::newRow("steering to the stop") << replaced("\"steerMin\": -5, \"steerMax\": 5, \"operationMode\": 0}]", "\"steerMin\": -90, \"steerMax\": 5, \"operationMode\": 0}]")
                                              << "cases[1].steerMin must lie between -89 and 89";
        QTest::newRow("steering reversed") << replaced("\"steerMin\": -5, \"steerMax\": 5, \"operationMode\": 0}]", "\"steerMin\": 5, \"steerMax\": -5, \"operationMode\": 0}]")
                                           << "cases[1].steerMax must not be less than cases[1].steerMin";
        QTest::newRow("group twice") << replaced("\"group\": 1", "\"group\": 0") << "cases[1].group: group 0 is named by another case already";
        QTest::newRow("group 64") << replaced("\"group\": 1", "\"group\": 64") << "cases[1].group must lie between 0 and 63";
        QTest::newRow("mode 5") << replaced("\"steerMax\": 5, \"operationMode\": 0}]", "\"steerMax\": 5, \"operationMode\": 5}]")
                                << "cases[1].operationMode must lie between 0 and 4";
        QTest::newRow("out 3 leads less") << replaced("\"out3LeadTime\": 1.0", "\"out3LeadTime\": 0.2")
                                          << "warning.out3LeadTime must not be less than warning.out2LeadTime";
        QTest::newRow("no width") << replaced("\"left\": 450, \"right\": 450", "\"left\": 0, \"right\": 0")
                                  << "vehicle.left and vehicle.right must not both be 0";
        // Keeps the text up to the cases array, the only place where "[{" occurs, then closes the
        // array and the outer object, so the JSON stays valid.
        QTest::newRow("no case") << QByteArray(kExample).left(QByteArray(kExample).indexOf("[{")) + "[]}"
                                 << "cases must hold at least one case";
        QTest::newRow("case not an object") << QByteArray(kExample).left(QByteArray(kExample).indexOf("[{")) + "[7]}"
                                            << "cases[0] must be an object";
    }

    void refusesWithTheKeyNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        VehicleProfile p;
        // A value that differs from the example's 300, so a front written before a later key is
        // refused would show up below.
        p.front = 1234;
        QString got;
        QVERIFY(!readVehicleProfile(json, &p, &got));
        // Only part of the message has to match, so the reader may put more text around it.
        QVERIFY2(got.contains(error), qPrintable(got));
        QCOMPARE(p.front, 1234.0);  // untouched
    }

    // floor(speedMin / unit) and ceil(speedMax / unit), worked out by hand.
    void caseChannelSpeeds_data()
    {
        QTest::addColumn<double>("speedMin");
        QTest::addColumn<double>("speedMax");
        QTest::addColumn<double>("unit");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("multiples") << 0.0 << 300.0 << 10.0 << 0 << 30;
        // 305 / 10 is 30.5 and goes down to 30; 1199 / 10 is 119.9 and goes up to 120, so the
        // steps enclose the whole speed range.
        QTest::newRow("between steps") << 305.0 << 1199.0 << 10.0 << 30 << 120;
        QTest::newRow("channel's end") << 0.0 << 3000.0 << 10.0 << 0 << 300;
        // 300 / 7 is about 42.86, so even a single speed spreads over two steps, 42 and 43.
        QTest::newRow("unit 7") << 300.0 << 300.0 << 7.0 << 42 << 43;
        // In doubles 0.3 / 0.1 comes out just below 3, and a bare floor would give 2; the
        // conversion has to absorb that rounding error.
        QTest::newRow("fractional unit") << 0.3 << 0.3 << 0.1 << 3 << 3;
    }

    void caseChannelSpeeds()
    {
        QFETCH(double, speedMin);
        QFETCH(double, speedMax);
        QFETCH(double, unit);
        VehicleCase c;
        c.speedMin = speedMin;
        c.speedMax = speedMax;
        const CaseSpeeds s = caseSpeeds(c, unit);
        // QTEST fetches the expected column itself, and its type must match the column's, hence
        // the cast to int.
        QTEST(int(s.min), "low");
        QTEST(int(s.max), "high");
    }
};

// The class with Q_OBJECT lives in this source file, so moc's output is included after it, where
// the class is fully declared.
FIELDSMITH_TEST_MAIN(TstVehicleProfile)
#include "tst_vehicle_profile.moc"
