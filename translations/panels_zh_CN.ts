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
</TS>
