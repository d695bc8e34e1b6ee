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
        <source>Damaged file, reported as it was read: %1 problem(s)</source>
        <translation>文件已损坏，按读取所得生成报告：%1 处问题</translation>
    </message>
    <message>
        <source>The first: %1</source>
        <translation>第一处：%1</translation>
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
    <message>
        <source>Vehicle</source>
        <translation>车辆</translation>
    </message>
    <message>
        <source>The areas were sized from the stopping-distance rule with the figures below; this is a design aid. The risk assessment, the standard&apos;s own calculation and the measurement of the fields on the vehicle remain the user&apos;s.</source>
        <translation>区域按下列数据依停车距离规则确定；这只是设计辅助。风险评估、标准本身的计算以及在车辆上对区域的实测仍由用户负责。</translation>
    </message>
    <message>
        <source>Scanner to front edge: %1 mm    Left: %2 mm    Right: %3 mm    Wheelbase: %4 mm</source>
        <translation>扫描仪到车前沿：%1 mm    左侧：%2 mm    右侧：%3 mm    轴距：%4 mm</translation>
    </message>
    <message>
        <source>Deceleration: %1 mm/s²    Vehicle response time: %2 s    Scanner response time: %3 s</source>
        <translation>减速度：%1 mm/s²    车辆响应时间：%2 s    扫描仪响应时间：%3 s</translation>
    </message>
    <message>
        <source>Supplements: measurement %1 mm, reflector %2 mm, ground %3 mm, each side %4 mm</source>
        <translation>附加距离：测量 %1 mm，反光体 %2 mm，离地 %3 mm，每侧 %4 mm</translation>
    </message>
    <message>
        <source>Lead time Out 2: %1 s, Out 3: %2 s    Case-channel speed step: %3 mm/s</source>
        <translation>提前时间 输出2：%1 s，输出3：%2 s    工况通道速度每级：%3 mm/s</translation>
    </message>
    <message>
        <source>Stopping distances (mm)</source>
        <translation>停车距离 (mm)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Speed mm/s</source>
        <translation>速度 mm/s</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Steering °</source>
        <translation>转向 °</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>S_Br</source>
        <translation>S_Br</translation>
    </message>
    <message>
        <source>S_A</source>
        <translation>S_A</translation>
    </message>
    <message>
        <source>Out 1 (S_L)</source>
        <translation>输出1 (S_L)</translation>
    </message>
    <message>
        <source>Out 2</source>
        <translation>输出2</translation>
    </message>
    <message>
        <source>Out 3</source>
        <translation>输出3</translation>
    </message>
    <message>
        <source>Check against the vehicle</source>
        <translation>对照车辆的检查</translation>
    </message>
    <message>
        <source>No problems found: every case&apos;s Out 1 covers its stopping distance, Out 1 lies inside Out 2 and Out 2 inside Out 3, the case channels and speed ranges match, and every area fits the range and the wire.</source>
        <translation>未发现问题：每个工况的输出1覆盖其停车距离，输出1在输出2之内、输出2在输出3之内，工况通道与速度范围相符，所有区域都在量程和传输范围之内。</translation>
    </message>
</context>
</TS>
