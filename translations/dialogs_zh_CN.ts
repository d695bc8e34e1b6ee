<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Fieldsmith Instruments</source>
        <extracomment>English: the maker&apos;s company name. Chinese: the product&apos;s Chinese title.</extracomment>
        <translation>Fieldsmith 激光扫描仪区域配置软件</translation>
    </message>
    <message>
        <source>Version: 1.3.0</source>
        <translation>软件版本: 1.3.0</translation>
    </message>
    <message>
        <source>Data: 2021-06-05</source>
        <translation>开发日期: 2021-06-05</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version: 1.3.0:</source>
        <translation>软件版本: 1.3.0:</translation>
    </message>
    <message>
        <source>    Product Release</source>
        <translation>    产品发布</translation>
    </message>
    <message>
        <source>Increase the channel auto-switching function in monitor mode to optimize the graphical display interface.</source>
        <translation>增加监控模式下通道自动切换功能，优化图形显示界面。</translation>
    </message>
    <message>
        <source>Increase the Ethernet mode and increase the Ethernet version. The laser scanning frequency can be adjusted.</source>
        <translation>增加以太网模式，增加以太网版本激光扫描频率角度可调。</translation>
    </message>
    <message>
        <source>Increase noise filter level setting</source>
        <translation>增加噪声过滤等级设置。</translation>
    </message>
    <message>
        <source>Add multiple graphic display methods: area, point cloud, line segment.</source>
        <translation>增加多种图形显示方式：区域，点云，线段。</translation>
    </message>
    <message>
        <source>Solve the problem that over protection is easy to trigger.</source>
        <translation>解决超过保护容易触发的问题。</translation>
    </message>
    <message>
        <source>Zoom in the window to observe millimeter accuracy.</source>
        <translation>视窗放大可以观察到毫米级别精度。</translation>
    </message>
    <message>
        <source>Solve the pop-up window caused by the incompatibility of the runtime version.</source>
        <translation>解决运行库版本不兼容导致的弹窗。</translation>
    </message>
    <message>
        <source>Adding the sensor IP address can be all configured, and the sensor software version is V1.9 or higher.</source>
        <translation>增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>软件版本: %1</translation>
    </message>
</context>
<context>
    <name>Create</name>
    <message>
        <source>Welcome to Fieldsmith</source>
        <translation>欢迎使用 Fieldsmith</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open Project file</source>
        <translation>打开工程文件</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Try it with a simulated sensor on this computer</source>
        <translation>在本机上用模拟传感器试用</translation>
    </message>
    <message>
        <source>Demo Sensor</source>
        <translation>演示传感器</translation>
    </message>
</context>
<context>
    <name>EthnertSetting</name>
    <message>
        <source>Ethernet Setting</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>Sensor Ethernet IP address</source>
        <translation>传感器以太网IP地址</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>传输方式</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
</context>
<context>
    <name>SensorAddress</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address. Type four numbers from 0 to 255 separated by dots, for example 192.168.1.10.</source>
        <translation>“%1”不是 IPv4 地址。请输入以点分隔的四个 0 到 255 之间的数字，例如 192.168.1.10。</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Serial Setting</source>
        <translation>串口设置</translation>
    </message>
    <message>
        <source>Serial Select</source>
        <translation>选择串口</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>串口号:</translation>
    </message>
    <message>
        <source>Parameters Setting:</source>
        <translation>参数设置:</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>波特率:</translation>
    </message>
    <message>
        <source>Data Bits:</source>
        <translation>数据位:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>奇偶校验:</translation>
    </message>
    <message>
        <source>Stop Bits:</source>
        <translation>停止位:</translation>
    </message>
    <message>
        <source>Flow Control:</source>
        <translation>流控制:</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>fieldsmith::AppSettingsDialog</name>
    <message>
        <source>App Settings</source>
        <translation>应用设置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Live scan</source>
        <translation>实时扫描</translation>
    </message>
    <message>
        <source>Disp Graph</source>
        <translation>图形显示</translation>
    </message>
    <message>
        <source>Disp Cloud</source>
        <translation>点云显示</translation>
    </message>
    <message>
        <source>Disp Line</source>
        <translation>线条显示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>fieldsmith::DesignDifferencesDialog</name>
    <message>
        <source>Differences from the Sensor</source>
        <translation>与传感器的差异</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>写入值</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取值</translation>
    </message>
    <message>
        <source>Deviation (mm)</source>
        <translation>偏差 (mm)</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Vertex %1</source>
        <translation>顶点 %1</translation>
    </message>
    <message>
        <source>Out %1</source>
        <translation>输出 %1</translation>
    </message>
    <message>
        <source>Differences: %1. Design fingerprint %2, sensor fingerprint %3.</source>
        <translation>差异：%1 处。设计指纹 %2，传感器指纹 %3。</translation>
    </message>
</context>
<context>
    <name>fieldsmith::VehicleDialog</name>
    <message>
        <source>Case %1: &quot;%2&quot; is not a whole number</source>
        <translation>工况 %1：“%2”不是整数</translation>
    </message>
    <message>
        <source>Case %1: &quot;%2&quot; is not a number</source>
        <translation>工况 %1：“%2”不是数字</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>车辆</translation>
    </message>
    <message>
        <source>Scanner and case channel</source>
        <translation>扫描仪与工况通道</translation>
    </message>
    <message>
        <source>Supplements</source>
        <translation>附加距离</translation>
    </message>
    <message>
        <source>Warning fields</source>
        <translation>警告区域</translation>
    </message>
    <message>
        <source>Cases and their stopping distances</source>
        <translation>工况及其停车距离</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Scanner to front edge (mm)</source>
        <translation>扫描仪到车前沿 (mm)</translation>
    </message>
    <message>
        <source>Width left of the scanner (mm)</source>
        <translation>扫描仪左侧宽度 (mm)</translation>
    </message>
    <message>
        <source>Width right of the scanner (mm)</source>
        <translation>扫描仪右侧宽度 (mm)</translation>
    </message>
    <message>
        <source>Wheelbase (mm)</source>
        <translation>轴距 (mm)</translation>
    </message>
    <message>
        <source>Deceleration (mm/s²)</source>
        <translation>减速度 (mm/s²)</translation>
    </message>
    <message>
        <source>Vehicle response time (s)</source>
        <translation>车辆响应时间 (s)</translation>
    </message>
    <message>
        <source>Scanner response time (s)</source>
        <translation>扫描仪响应时间 (s)</translation>
    </message>
    <message>
        <source>Speed per case-channel step (mm/s)</source>
        <translation>工况通道每级速度 (mm/s)</translation>
    </message>
    <message>
        <source>Measurement error (mm)</source>
        <translation>测量误差 (mm)</translation>
    </message>
    <message>
        <source>Reflector (mm)</source>
        <translation>反光体 (mm)</translation>
    </message>
    <message>
        <source>Ground clearance (mm)</source>
        <translation>离地间隙 (mm)</translation>
    </message>
    <message>
        <source>Each side (mm)</source>
        <translation>每侧 (mm)</translation>
    </message>
    <message>
        <source>Out 2 lead time (s)</source>
        <translation>输出2 提前时间 (s)</translation>
    </message>
    <message>
        <source>Out 3 lead time (s)</source>
        <translation>输出3 提前时间 (s)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Speed min
(mm/s)</source>
        <translation>最小速度
(mm/s)</translation>
    </message>
    <message>
        <source>Speed max
(mm/s)</source>
        <translation>最大速度
(mm/s)</translation>
    </message>
    <message>
        <source>Steering
min (°)</source>
        <translation>最小转向
(°)</translation>
    </message>
    <message>
        <source>Steering
max (°)</source>
        <translation>最大转向
(°)</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Case channel
speeds</source>
        <translation>工况通道
速度</translation>
    </message>
    <message>
        <source>Braking
S_Br (mm)</source>
        <translation>制动距离
S_Br (mm)</translation>
    </message>
    <message>
        <source>Stopping
S_A (mm)</source>
        <translation>停车距离
S_A (mm)</translation>
    </message>
    <message>
        <source>Out 1
S_L (mm)</source>
        <translation>输出1
S_L (mm)</translation>
    </message>
    <message>
        <source>Out 2
(mm)</source>
        <translation>输出2
(mm)</translation>
    </message>
    <message>
        <source>Out 3
(mm)</source>
        <translation>输出3
(mm)</translation>
    </message>
    <message>
        <source>Add Case</source>
        <translation>添加工况</translation>
    </message>
    <message>
        <source>Remove Case</source>
        <translation>删除工况</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>载入(&amp;L)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>生成(&amp;G)</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>检查(&amp;H)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>A design aid: the areas follow the stopping-distance rule from the figures above. Your risk assessment, the standard&apos;s own calculation and the measurement on the vehicle stay yours.</source>
        <translation>设计辅助：区域按上面的数据依停车距离规则生成。风险评估、标准本身的计算以及在车辆上的实测仍由您负责。</translation>
    </message>
</context>
</TS>
