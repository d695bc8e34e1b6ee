<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommissioningReport</name>
    <message>
        <source>Out %1</source>
        <translation>输出 %1</translation>
    </message>
    <message>
        <source>blind quarter behind the sensor</source>
        <translation>传感器后方的盲区</translation>
    </message>
    <message>
        <source>Group %1 (continued)</source>
        <translation>区域组 %1（续）</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>区域组 %1</translation>
    </message>
    <message>
        <source>Area parameters</source>
        <translation>区域参数</translation>
    </message>
    <message>
        <source>On Delay: %1 ms    Off Delay: %2 ms    Hysteresis: %3    Detection Size: %4°</source>
        <translation>开启延时：%1 ms    关闭延时：%2 ms    迟滞：%3    检测尺寸：%4°</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Case channel</source>
        <translation>案例通道</translation>
    </message>
    <message>
        <source>Steering: %1° to %2°    Speed: %3 to %4    Operation Mode: Type %5</source>
        <translation>转向角：%1° 至 %2°    速度：%3 至 %4    工作模式：Type %5</translation>
    </message>
    <message>
        <source>#     X (mm)     Y (mm)</source>
        <translation>#     X (mm)     Y (mm)</translation>
    </message>
    <message>
        <source>Commissioning Report</source>
        <translation>调试报告</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>型号：%1</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>文件：%1</translation>
    </message>
    <message>
        <source>Fingerprint: %1</source>
        <translation>指纹：%1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日期：%1</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>程序版本：%1</translation>
    </message>
    <message>
        <source>Groups with areas: %1: %2</source>
        <translation>含区域的区域组：%1：%2</translation>
    </message>
    <message>
        <source>Groups with areas: none</source>
        <translation>含区域的区域组：无</translation>
    </message>
    <message>
        <source>Sensor parameters</source>
        <translation>传感器参数</translation>
    </message>
    <message>
        <source>IP address: %1.%2.%3.%4</source>
        <translation>IP 地址：%1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Out %1: %2, %3 vertices</source>
        <translation>输出 %1：%2，%3 个顶点</translation>
    </message>
</context>
</TS>
