-- Stage 1, "Dawn Patrol": first light over a quiet coast. Scouts and slow turrets teach the
-- ship to read aimed pairs, rings and a first curtain; the Lantern, a three-petal warden,
-- closes the morning with flowers, blooming shells and a gentle spiral.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.
-- The stage script sits at (0, 0), so blOffset(x, y) in top places a launch on the field.

dofile("data/stage_kit.lua")
stageName = "Dawn Patrol"

AMBER = {1.0, 0.75, 0.35}
SKY = {0.55, 0.85, 1.0}
MINT = {0.5, 1.0, 0.7}
ROSE = {1.0, 0.55, 0.65}
PEARL = {0.95, 0.95, 1.0}
GOLD = {1.0, 0.9, 0.45}

------------------------------------------------------------------------------------------
-- Scene 1: scouts

-- Small scouts dive in, fire aimed pairs that frame the ship (the gap is where it stands),
-- then veer out to the side they came from.
function pairDiver(side)
  local t = getTurn()
  if t < 30 then wait(30 - t) return end
  if t < 120 then
    shots(4, AMBER); blAim()
    fan(2, faster(1.2), 0, 0.26)
    wait(period(22))
    return
  end
  changeDirectionAbs(side * 1.0)
  wait(10000)
end

-- Swaying scouts drift down in a slow weave and drop three-way fans straight down.
function weaveDropper(phase)
  local t = getTurn()
  setSpeed(1.1 * math.sin(t * 0.035 + phase), 0.7)
  if t > 30 and math.floor(t / 10) % 4 == 0 and getY() < 260 then
    shots(3, MINT); blAbs()
    fan(scaled(3), faster(1.3), 0, 0.4)
  end
  wait(9)
end

-- Ring turrets glide in, stop, and breathe slow rings aimed so that the ship sits between two
-- beads, swaying a little to one side and back (the id gives the sense). They lift off after
-- a while.
function ringTurret(sense)
  local t = getTurn()
  if t < 80 then wait(80 - t) return end
  if t < 90 then setSpeed(0, 0) end
  if t > 620 then leave(0, -0.8) return end
  shots(4, SKY)
  gapRing(scaled(12), faster(1.2), sense * math.sin(t * 0.02) * 0.2)
  wait(period(28))
end

-- Crossers fly straight over the top of the field and fire aimed four-way fans whose middle
-- gap is where the ship stands.
function fanCrosser()
  if getTurn() > 10 and getX() > 10 and getX() < getMaxX() - 10 then
    shots(4, PEARL); blAim()
    fan(evenScaled(4), faster(1.1), 0, 0.2)
  end
  wait(period(22))
end

-- Gunners hang at the side and fire short aimed streams of arrows.
function streamGunner()
  local t = getTurn()
  if t < 50 then wait(50 - t) return end
  if t < 60 then setSpeed(0, 0.15) end
  if t > 520 then leave(0, 1.4) return end
  shots(1, PEARL)
  stream(scaled(3), faster(2.4), 0.25)
  wait(period(200))
end

-- A turret in the middle winds a two-armed spiral, each shot turned a little further from the
-- one before.
function spiralTurret()
  local t = getTurn()
  if t < 100 then wait(100 - t) return end
  if t < 104 then setSpeed(0, 0) end
  if t > 700 then leave(0, -0.9) return end
  shots(4, GOLD)
  spiralArms(2, faster(1.25), 0.31)
  wait(period(10))
end

------------------------------------------------------------------------------------------
-- Scene 2: the first curtain

-- A broad carrier sweeps across the top, dropping a curtain of slow beads that leaves one wide
-- gap (id = the gap's centre x).
function curtainCarrier(gap)
  local x = getX()
  if (x < gap - 30 or x > gap + 30) and x > 4 and x < getMaxX() - 4 then
    shots(4, ROSE); blPlaneCoord()
    fire(0, faster(1.0))
  end
  wait(period(8))
end

leaderVX = 0
leaderVY = 0

-- A squad leader comes down with two wingmen in step; it stops to fire wide fans, then turns
-- away and tells its wingmen to break off.
function squadLeader(side)
  local t = getTurn()
  if t == 0 then
    holding("wingman", 2, SKY); blLife(8); blPlaneCoord()
    blOffset(-40, 0); blId(-1); fire(getSpeedX(), getSpeedY())
    blOffset(40, 0); blId(1); fire(getSpeedX(), getSpeedY())
    wait(100)
    return
  end
  if t < 110 then
    leaderVX, leaderVY = 0, 0.2
    setSpeed(leaderVX, leaderVY)
    noticeChilden("follow")
  end
  if t < 400 then
    shots(3, AMBER); blAim()
    fan(evenScaled(6), faster(1.0), 0, 0.22)
    wait(period(40))
    return
  end
  leaderVX, leaderVY = side * 1.2, -0.6
  setSpeed(leaderVX, leaderVY)
  noticeChilden("breakOff")
  wait(10000)
end

-- The leader lost: its wingmen break off at once.
function squadLeader_quit(side)
  noticeChilden("breakOff")
  noticeParent("squadDown")
end

-- A wingman lost: the leader answers with a short ring.
function squadLeader_wingmanLost(side)
  if getLife() <= 0 then return end
  shots(4, ROSE); blAbs()
  ring(scaled(8), faster(1.1), getTurn() * 0.1)
end

-- Wingmen fly in step with their leader and add a single slow bead now and then.
function wingman(side)
  if getTurn() > 40 then
    shots(4, SKY); blAbs()
    fire(faster(1.1), side * 0.25)
  end
  wait(period(70))
end

function wingman_follow(side)
  setSpeed(leaderVX, leaderVY)
end

function wingman_breakOff(side)
  if getLife() <= 0 then return end
  setSpeed(side * 1.6, 1.0)
end

function wingman_quit(side)
  noticeParent("wingmanLost")
end

-- A bloom mine sinks in and throws four big shells; a little later it tells them to bloom,
-- and each shell bursts into a ring of beads.
function bloomMine()
  local t = getTurn()
  if t < 90 then wait(90 - t) return end
  if t < 92 then setSpeed(0, 0.05) end
  if t > 640 then leave(0, -0.9) return end
  local cycle = t % 80
  throwOrCall(cycle < 2, cycle >= 50 and cycle < 52, "bloom", function()
    holding("bloomShell", 2, GOLD); blAbs()
    fan(4, faster(0.9), 0, 0.7)
  end)
  wait(1)
end

function bloomShell()
  wait(10000)
end

function bloomShell_bloom()
  if getLife() <= 0 then return end
  shots(4, GOLD)
  gapRing(scaled(9), faster(1.0), 0)
  vanish()
end

-- Mortars lob slow beads that brake, hang still for a moment, then turn on the ship.
function reaimMortar(side)
  local t = getTurn()
  if t < 60 then wait(60 - t) return end
  if t < 62 then setSpeed(0, 0.1) end
  if t > 480 then leave(side * 1.2, 0.8) return end
  blClear(); blName("brakingBead"); shotsOf(3, MINT); blAbs()
  fan(3, faster(2.2), side * 0.35, 0.5)
  wait(period(160))
end

function brakingBead()
  local t = getTurn()
  if t < 50 then
    changeSpeed(math.max(0.05, getSpeed() * (1 - t / 50)))
    wait(4)
  elseif t < 90 then
    wait(90 - t)
  else
    changeDirectionAim(0.2)
    changeSpeed(faster(1.4))
    wait(10000)
  end
end

------------------------------------------------------------------------------------------
-- Scene 3: the Lantern

-- The Lantern sways about the middle of the field: a flower while fresh, blooming shells once
-- worn below 75 % of its life or after turn 1100, a gentle two-armed spiral below 40 % or
-- after turn 2100; after turn 3000 it rises off the field.
function lantern()
  threePhaseBoss(110, 3000, lantern_leave, function(t) setSpeed(swayX(t, 110, 62, 0.008), 0) end,
                 function(t) return threePhases(t, 0.75, 1100, 0.4, 2100) end,
                 {lantern_flower, lantern_shells, lantern_spiral}, 1)
end

lanternAnswered = 0

-- Phase 1: a flower of six petals that sways to and fro about the ship; within a petal the
-- speed swells and fades, so each volley draws a flower that widens as it falls.
function lantern_flower(t)
  if t % 8 > 1 then return end
  local step = math.floor(t / 8) % 10
  local petals = scaled(6)
  local sway = 0.4 * math.sin(t * 0.006)
  shots(4, ROSE); blAim()
  for k = 0, petals - 1 do
    fire(faster(0.8 + 0.07 * step), (k + 0.5) * 2 * PI / petals + sway + step * 0.025)
  end
  if t > 300 and (t - 300) % 600 < 2 then
    shots(1, PEARL); blAim()
    fire(faster(2.2), 0)
  end
end

-- Phase 2: big shells four at a time; on the Lantern's call they bloom into rings and tell
-- it so, and it answers a bloom now and then with one slow arrow. Thin rings of stars
-- sway between the volleys.
function lantern_shells(t)
  local cycle = t % 70
  throwOrCall(cycle < 2, cycle >= 56 and cycle < 58, "bloom", function()
    holding("lanternShell", 2, GOLD); blAim()
    fan(evenScaled(4), faster(1.0), 0, 0.7)
  end)
  if t % 24 < 2 then
    local n = scaled(10)
    shots(3, ROSE)
    gapRing(n, faster(1.3), PI / n * math.sin(t * 0.01) * 0.6)
  end
end

function lanternShell()
  wait(10000)
end

function lanternShell_bloom()
  if getLife() <= 0 then return end
  shots(4, GOLD)
  gapRing(scaled(12), faster(0.95), 0)
  noticeParent("bloomed")
  vanish()
end

function lantern_bloomed()
  local t = getTurn()
  if getLife() <= 0 or t < lanternAnswered + 600 then return end
  lanternAnswered = t
  shots(1, PEARL); blAim()
  fire(faster(1.6), 0)
end

-- Phase 3: a two-armed spiral of stars, slow enough to walk around, rings of pearls, and
-- braking beads that turn on the ship now and then.
function lantern_spiral(t)
  if t % 6 < 2 then
    shots(3, SKY)
    armsFrom(2, faster(1.1), math.floor(t / 6) * 0.27)
  end
  if t % 40 < 2 then
    shots(4, PEARL)
    gapRing(scaled(16), faster(0.9), 0)
  end
  if t % 200 < 2 then
    blClear(); blName("brakingBead"); shotsOf(4, MINT); blAbs()
    fan(4, faster(2.0), 0, 0.9)
  end
end

-- Time is up: the Lantern rises away and the stage is told once it is gone.
function lantern_leave()
  bossLeaves(-1.0, 2)
end

function lantern_quit()
  bossDestroyed()
end

------------------------------------------------------------------------------------------
-- The timeline

-- A squad leader destroyed: two scouts dive in to take its place.
function top_squadDown()
  enemy("pairDiver", 2, AMBER, 5, 40, -8, 0, 1.6, 1)
  enemy("pairDiver", 2, AMBER, 5, getMaxX() - 40, -8, 0, 1.6, -1)
end

function diverLine(x, side, count)
  oneByOne(count, 20, function(i)
    enemy("pairDiver", 2, AMBER, 5, x + side * (i - 1) * 22, -8, 0, 1.6, side)
  end)
end

function top()
  newScene()
  pause(100)
  diverLine(60, 1, 6)
  pause(60)
  enemy("fanCrosser", 2, PEARL, 10, -8, 70, 1.2, 0.1)
  pause(100)
  diverLine(240, -1, 6)
  pause(100)
  enemy("weaveDropper", 52, MINT, 14, 75, -8, 0, 0.7, 0)
  pause(60)
  enemy("weaveDropper", 52, MINT, 14, 225, -8, 0, 0.7, PI)
  pause(60)
  enemy("weaveDropper", 52, MINT, 14, 150, -8, 0, 0.7, PI / 2)
  pause(200)
  enemy("ringTurret", 51, SKY, 50, 80, -8, 0, 1.0, 1)
  enemy("ringTurret", 51, SKY, 50, 220, -8, 0, 1.0, -1)
  pause(300)
  diverLine(150, 1, 4)
  pause(420)
  enemy("streamGunner", 52, PEARL, 20, 30, -8, 0, 1.3)
  enemy("fanCrosser", 2, PEARL, 10, getMaxX() + 8, 60, -1.2, 0.1)
  pause(280)
  enemy("streamGunner", 52, PEARL, 20, 270, -8, 0, 1.3)
  diverLine(200, -1, 5)
  pause(200)
  enemy("spiralTurret", 51, GOLD, 60, 150, -8, 0, 1.0)
  enemy("weaveDropper", 52, MINT, 14, 60, -8, 0, 0.7, 0)
  enemy("weaveDropper", 52, MINT, 14, 240, -8, 0, 0.7, PI)
  pause(300)
  enemy("fanCrosser", 2, PEARL, 10, -8, 50, 1.2, 0.1)
  pause(100)
  enemy("ringTurret", 51, SKY, 50, 40, -8, 0, 1.0, 1)
  pause(100)
  diverLine(40, 1, 4)
  pause(60)
  enemy("fanCrosser", 2, PEARL, 10, getMaxX() + 8, 80, -1.2, 0.1)
  pause(60)
  diverLine(260, -1, 4)
  pause(300)

  newScene()
  pause(60)
  enemy("curtainCarrier", 50, ROSE, 90, -8, 40, 1.0, 0, 200)
  pause(200)
  enemy("fanCrosser", 2, PEARL, 10, getMaxX() + 8, 90, -1.2, 0.1)
  pause(220)
  enemy("squadLeader", 51, AMBER, 40, 90, -8, 0, 1.0, -1)
  pause(200)
  enemy("squadLeader", 51, AMBER, 40, 210, -8, 0, 1.0, 1)
  pause(200)
  diverLine(60, 1, 5)
  pause(150)
  enemy("bloomMine", 53, GOLD, 70, 150, -8, 0, 1.0)
  pause(250)
  enemy("weaveDropper", 52, MINT, 14, 50, -8, 0, 0.7, 0)
  enemy("weaveDropper", 52, MINT, 14, 250, -8, 0, 0.7, PI)
  pause(250)
  enemy("curtainCarrier", 50, ROSE, 90, getMaxX() + 8, 40, -1.0, 0, 90)
  pause(300)
  enemy("reaimMortar", 52, MINT, 20, 60, -8, 0, 1.0, 1)
  enemy("reaimMortar", 52, MINT, 20, 240, -8, 0, 1.0, -1)
  pause(200)
  enemy("fanCrosser", 2, PEARL, 10, -8, 100, 1.2, 0.1)
  pause(200)
  diverLine(240, -1, 5)
  pause(100)
  enemy("squadLeader", 51, AMBER, 40, 150, -8, 0, 1.0, 1)
  pause(400)

  bossScene("lantern", 53, 1300, {1.0, 0.85, 0.5}, 0.9, 30, nil, 120, "Lantern")
  stageEnd()
end
