<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DATA_TABLE</name>
    <message>
        <source>Step</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Distance[mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>反光强度</translation>
    </message>
</context>
<context>
    <name>fieldsmith::ReplayBar</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>%1 / %2 s</source>
        <translation>%1 / %2 秒</translation>
    </message>
    <message>
        <source>Sensor recorded:</source>
        <translation>传感器录制：</translation>
    </message>
    <message>
        <source>The outputs the sensor reported during the drive; the lamps below the view show what the current design would output</source>
        <translation>行驶中传感器报告的输出；视图下方的指示灯显示当前设计将给出的输出</translation>
    </message>
    <message>
        <source>Close Recording</source>
        <translation>关闭录制</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
</context>
<context>
    <name>fieldsmith::TripStrip</name>
    <message>
        <source>Out %1</source>
        <translation>输出 %1</translation>
    </message>
</context>
</TS>
