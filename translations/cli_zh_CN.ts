<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>WireCheck</name>
    <message>
        <source>IP address octet %1</source>
        <translation>IP 地址第 %1 段</translation>
    </message>
    <message>
        <source>Sensor parameter line %1 (%2): %3 is outside %4 to %5.</source>
        <translation>传感器参数第 %1 行（%2）：%3 超出 %4 至 %5 的范围。</translation>
    </message>
</context>
</TS>
